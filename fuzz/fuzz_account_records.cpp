// SPDX-License-Identifier: Apache-2.0
// The answer of the account removal (DeleteAccountModel) from JSON.

#include "fuzz_support.h"

#include "core/shared/models/delete_account_model.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    tolvi::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    tolvi::fuzz::decodeEveryWay<tolvi::DeleteAccountModel>(tolvi::fuzz::bytes(data, size));
    return 0;
}
