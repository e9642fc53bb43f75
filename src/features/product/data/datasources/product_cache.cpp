// SPDX-License-Identifier: Apache-2.0
#include "features/product/data/datasources/product_cache.h"

#include "core/helpers/cache_helper.h"
#include "core/helpers/cached_entry_decoder.h"
#include "core/shared/models/product_model.h"
#include "core/utils/logger.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <memory>
#include <utility>

namespace tolvi {

namespace {

// How long one slice of decoding may hold the event loop.
constexpr qint64 kSliceMs = 6;

struct Decoded {
    bool valid = false;
    QString storePath; // which store it was read from
    qsizetype count = 0;
    QList<ProductEntity> products;
};

Decoded &decoded() {
    static Decoded d;
    return d;
}

// Counts the menus put in place whole (adopt): a decode that started before
// one must not be remembered, even when the new menu has as many products.
quint64 &generation() {
    static quint64 g = 0;
    return g;
}

qsizetype storedCount() {
    return CacheHelper::prefs().listSize(CacheKeys::cachedProductListKey.str());
}

bool inStep() {
    const Decoded &d = decoded();
    return d.valid && CacheHelper::isInstalled() && d.storePath == CacheHelper::prefs().path() &&
           d.count == storedCount();
}

// A decode under way: later readers wait for the token's destruction.
struct Flight {
    QPointer<QObject> token;
    QString storePath;
};

Flight &flight() {
    static Flight current;
    return current;
}

void remember(const QString &storePath, qsizetype storedAtStart, quint64 generationAtStart,
              const QList<ProductEntity> &products) {
    if (generationAtStart != generation())
        return;
    Decoded &d = decoded();
    d.storePath = storePath;
    d.count = products.size();
    d.products = products;
    // Entries appended or removed while decoding: the next read decodes
    // again.
    d.valid = CacheHelper::isInstalled() && CacheHelper::prefs().path() == storePath && storedAtStart == d.count &&
              storedCount() == d.count;
}

} // namespace

bool ProductCache::isWarm() {
    return inStep();
}

void ProductCache::forget() {
    decoded() = Decoded{};
}

QList<ProductEntity> ProductCache::read() {
    if (inStep())
        return decoded().products;
    forget();
    const QString storePath = CacheHelper::prefs().path();
    const quint64 generationAtStart = generation();
    std::vector<ProductModel> models = CacheHelper::getCachedProducts();
    QList<ProductEntity> products;
    products.reserve(qsizetype(models.size()));
    for (ProductModel &model : models)
        products.append(std::move(model).toEntity());
    remember(storePath, products.size(), generationAtStart, products);
    return products;
}

QCoro::Task<QList<ProductEntity>> ProductCache::load() {
    if (inStep()) {
        // A named copy: g++ 12 moves from the expression of a co_return even
        // when it is not a local.
        QList<ProductEntity> kept = decoded().products;
        co_return kept;
    }
    const QString storePath = CacheHelper::prefs().path();
    if (QPointer<QObject> running = flight().token; running && flight().storePath == storePath) {
        co_await qCoro(running.data(), &QObject::destroyed);
        if (inStep()) {
            QList<ProductEntity> kept = decoded().products;
            co_return kept;
        }
    }
    forget();
    // Whatever way this decode ends, the readers waiting for it go on.
    struct Landing {
        QObject *token = new QObject;
        ~Landing() { delete token; }
    } landing;
    flight() = Flight{landing.token, storePath};
    const quint64 generationAtStart = generation();
    const QList<QByteArray> texts = CacheHelper::prefs().listUtf8(CacheKeys::cachedProductListKey.str());
    QList<ProductEntity> products;
    products.reserve(texts.size());
    QElapsedTimer slice;
    slice.start();
    // The store's own reading, entry by entry (CacheHelper::getCachedProducts),
    // its log lines handed over once per slice.
    Log::Batch lines;
    CachedEntryDecoder<ProductModel> decoder(CacheKeys::cachedProductListKey, lines);
    for (const QByteArray &text : texts) {
        products.append(std::move(*decoder.decode(text)).toEntity());
        if (slice.elapsed() >= kSliceMs) {
            lines.post();
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
            slice.restart();
        }
    }
    lines.post();
    remember(storePath, texts.size(), generationAtStart, products);
    co_return products;
}

QCoro::Task<> ProductCache::warmUp() {
    if (!CacheHelper::isInstalled())
        co_return;
    try {
        QCoro::Task<QList<ProductEntity>> read = load();
        co_await std::move(read);
    } catch (const std::exception &) {
        // The home screen's own read reports it.
    }
}

void ProductCache::noteLoadedNow() {
    CacheHelper::setMenuLoadedAt(QDateTime::currentDateTimeUtc());
}

void ProductCache::adopt(const QList<ProductEntity> &products) {
    ++generation();
    const qsizetype stored = storedCount();
    if (stored != products.size()) {
        forget();
        return;
    }
    decoded() = Decoded{true, CacheHelper::prefs().path(), stored, products};
}

void ProductCache::append(const ProductEntity &product) {
    const bool wasInStep = inStep();
    CacheHelper::cacheProducts(ProductModel::fromEntity(product));
    Decoded &d = decoded();
    if (!wasInStep) {
        // Start a decoded list with the first product of an empty store;
        // otherwise leave it to the next read.
        if (storedCount() == 1)
            d = Decoded{true, CacheHelper::prefs().path(), 1, {product}};
        else
            forget();
        return;
    }
    d.products.append(product);
    ++d.count;
}

} // namespace tolvi
