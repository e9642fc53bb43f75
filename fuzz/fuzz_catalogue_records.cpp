// SPDX-License-Identifier: Apache-2.0
// The menu as the backend sends it and as the terminal caches it: category
// and product records (with their option groups and options) from JSON.

#include "fuzz_support.h"

#include "core/shared/models/category_model.h"
#include "core/shared/models/product_model.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    tolvi::fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray body = tolvi::fuzz::bytes(data, size);
    tolvi::fuzz::decodeEveryWay<tolvi::CategoryModel>(body);
    tolvi::fuzz::decodeEveryWay<tolvi::ProductModel>(body);
    try {
        const tolvi::ProductModel product = tolvi::ProductModel::fromJson(tolvi::parseJson(body));
        (void)product.toEntity();
    } catch (const tolvi::DecodeError &) {
    }
    try {
        const tolvi::CategoryModel category = tolvi::CategoryModel::fromJson(tolvi::parseJson(body));
        (void)category.toEntity();
    } catch (const tolvi::DecodeError &) {
    }
    return 0;
}
