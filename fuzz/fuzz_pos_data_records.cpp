// SPDX-License-Identifier: Apache-2.0
// The point-of-sale details (PosData with its sales permission) from JSON, as
// the backend sends them after sign-in and as the credential store keeps them.

#include "fuzz_support.h"

#include "core/shared/models/pos_data.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    tolvi::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray body = tolvi::fuzz::bytes(data, size);
    tolvi::fuzz::decodeEveryWay<tolvi::PosData>(body);
    tolvi::fuzz::decodeEveryWay<tolvi::SalesPermission>(body);
    return 0;
}
