// SPDX-License-Identifier: Apache-2.0
// The token answer of the sign-in request (LoginModel) from JSON.

#include "fuzz_support.h"

#include "core/shared/models/login_model.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    tolvi::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    tolvi::fuzz::decodeEveryWay<tolvi::LoginModel>(tolvi::fuzz::bytes(data, size));
    return 0;
}
