// SPDX-License-Identifier: Apache-2.0
// The menu as the backend sends it and as the terminal caches it: category
// and product records (with their option groups and options) from JSON.
// Cached entries are read straight from their text; that reading must give
// what the JSON-tree reader gives, the same record or a DecodeError alike,
// and a text it calls compact must be what the writer writes.

#include "fuzz_support.h"

#include "core/helpers/cached_entry_decoder.h"
#include "core/shared/models/category_model.h"
#include "core/shared/models/product_model.h"

#include <cstdio>
#include <cstdlib>

namespace {

template <typename Model> void sameAsTheTree(const tolvi::CacheKeys::Key &key, const QString &text) {
    using namespace tolvi;
    std::optional<QString> fromTree, fromText;
    std::string treeError, textError;
    try {
        const Json json = parseJson(text);
        if (!json.is_object())
            throw DecodeError("cached entry under " + std::string(key.name) + " is not a JSON object");
        fromTree = dumpJson(Model::fromJson(json).toJson());
    } catch (const DecodeError &e) {
        treeError = e.what();
    }
    try {
        Log::Batch lines;
        CachedEntryDecoder<Model> decoder(key, lines);
        fromText = dumpJson(decoder.decode(text)->toJson());
    } catch (const DecodeError &e) {
        textError = e.what();
    }
    if (fromTree != fromText || treeError != textError) {
        std::fprintf(stderr, "the text reader differs from the tree reader: %s / %s\n",
                     fromText ? qPrintable(*fromText) : textError.c_str(),
                     fromTree ? qPrintable(*fromTree) : treeError.c_str());
        std::abort();
    }
    bool compact = false;
    if (readTextRecord<Model>(QStringView(text), &compact) && compact && dumpJson(parseJson(text)) != text) {
        std::fprintf(stderr, "called compact, but the writer writes it otherwise\n");
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    tolvi::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray body = tolvi::fuzz::bytes(data, size);
    tolvi::fuzz::decodeEveryWay<tolvi::CategoryModel>(body);
    tolvi::fuzz::decodeEveryWay<tolvi::ProductModel>(body);
    const QString text = QString::fromUtf8(body);
    sameAsTheTree<tolvi::ProductModel>(tolvi::CacheKeys::cachedProductListKey, text);
    sameAsTheTree<tolvi::CategoryModel>(tolvi::CacheKeys::cachedCategoryListKey, text);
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
