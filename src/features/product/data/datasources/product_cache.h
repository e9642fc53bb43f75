// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/product_entity.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace tolvi {

// The cached product list of the local store (CacheHelper's
// "cachedProductListKey"), decoded once and kept in memory.
//
// Every home screen reads the whole cached menu; decoding thousands of
// stored JSON texts each time would cost far more than drawing the screen.
// The decoded list is kept while the store is the same one and holds as
// many entries as when it was decoded (every append goes through append()
// below and keeps it in step; emptying the store, at logout or on an
// authorisation error, changes the count). The first read in a run, and any
// read after the store changed under it, decodes the stored texts.
class ProductCache {
public:
    // The cached products in stored order, at once from memory or else
    // decoded from the stored texts (CacheHelper::getCachedProducts, with its
    // log lines). Throws DecodeError for an entry that no longer decodes,
    // StoreError for a store that cannot be read.
    static QList<ProductEntity> read();
    // The same without holding the screen: from memory the answer comes at
    // once (no suspension); otherwise the texts are read in one go and
    // decoded in slices of a few milliseconds with the event loop running in
    // between, writing the store's log lines for every entry ("Raw JSON
    // String: ", "Decoded JSON: ").
    // A second caller while a decode runs waits for that one.
    static QCoro::Task<QList<ProductEntity>> load();
    // Decodes the stored list ahead of the first home screen (for the
    // start-up); failures are left for the screen's own read to report.
    static QCoro::Task<> warmUp();
    // Appends one product to the stored list (CacheHelper::cacheProducts)
    // and to the decoded one.
    static void append(const ProductEntity &product);
    // Notes in the store that the cached menu was loaded from the backend
    // now (after a first load filled it).
    static void noteLoadedNow();
    // Takes the products of a menu just stored whole in place of the old
    // one (CacheHelper::replaceCachedMenu) as the decoded list; a decode of
    // the old menu still under way is then not kept.
    static void adopt(const QList<ProductEntity> &products);
    // Forgets the decoded list (the next read decodes the store again).
    static void forget();
    // Whether the next read is answered from memory.
    static bool isWarm();
};

} // namespace tolvi
