// SPDX-License-Identifier: Apache-2.0
// The local store opened from a damaged database file: the input is written
// as the file, opened through LocalStore, and every typed read of the program
// is made on it (preferences, the cached menu, both invoice queues and the
// journal of sales in flight), then the writes that follow those reads
// (moving the journal to the pending queue, clearing at logout). A damaged
// file may only end in StoreError or DecodeError, never in a crash.

#include "fuzz_support.h"

#include "core/helpers/cache_helper.h"
#include "core/shared/models/category_model.h"
#include "core/shared/models/product_model.h"
#include "core/utils/process_wide.h"
#include "features/main/invoices/data/datasources/invoice_queue_cache.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// Each run turns the input into a database file in one temporary folder, opens a LocalStore on it
// and puts that store in place process-wide for CacheHelper's static calls. The InvoiceQueueCache
// objects get the same store by reference, so both routes meet the same damaged content. Reading
// comes first, then the two steps that change the store. Each read or write runs in its own
// attempt, so one that throws on bad content does not keep the later ones from running.
QTemporaryDir *folder = nullptr;

const tolvi::CacheKeys::Key *const allKeys[] = {
    &tolvi::CacheKeys::prefsLangKey,
    &tolvi::CacheKeys::showOnlyImage,
    &tolvi::CacheKeys::printKitchenInvoice,
    &tolvi::CacheKeys::isPrintAutomatically,
    &tolvi::CacheKeys::isThermalPrint,
    &tolvi::CacheKeys::isWithImage,
    &tolvi::CacheKeys::isMm58,
    &tolvi::CacheKeys::thermalPrinter,
    &tolvi::CacheKeys::rememberedPrinter,
    &tolvi::CacheKeys::offlineNo,
    &tolvi::CacheKeys::loadingSyncOffline,
    &tolvi::CacheKeys::loadingSyncPending,
    &tolvi::CacheKeys::cachedProductListKey,
    &tolvi::CacheKeys::cachedCategoryListKey,
    &tolvi::CacheKeys::cachedInvoiceListKey,
    &tolvi::CacheKeys::cachedPendingInvoiceListKey,
    &tolvi::CacheKeys::inFlightInvoiceListKey,
};

// Swallows just the two exceptions a damaged file may lead to. Any other one leaves the fuzz entry
// point uncaught and ends the process, which libFuzzer reports as a crash.
template <typename F> void attempt(F &&step) {
    try {
        step();
    } catch (const tolvi::StoreError &) {
    } catch (const tolvi::DecodeError &) {
    }
}

void readEverything(tolvi::LocalStore &store) {
    using namespace tolvi;
    for (const CacheKeys::Key *key : allKeys) {
        const QString name = key->str();
        attempt([&] { (void)store.typeOf(name); });
        attempt([&] {
            if (const auto value = store.value(name))
                (void)storedValueText(*value);
        });
        // The getter follows the type the key declares, not the type found in the file, so an
        // entry stored under another type goes through the mismatch handling.
        attempt([&] {
            switch (key->type) {
            case StoredType::Flag: (void)CacheHelper::getFlag(*key, false); break;
            case StoredType::Text: (void)CacheHelper::getText(*key, QString()); break;
            case StoredType::Integer:
            case StoredType::Real: (void)CacheHelper::getNumber(*key, 0); break;
            case StoredType::TextList: {
                // The size comes from the damaged file, so the indexes around it are tried too: a
                // list of 3 is asked for entries 0, 2 and 3, an empty one for 0, -1 and 0. A throw
                // on one of these skips the rest of this step, not the next key.
                const qsizetype size = store.listSize(name);
                (void)store.entryAt(name, 0);
                (void)store.entryAt(name, size - 1);
                (void)store.entryAt(name, size);
                (void)CacheHelper::readJsonList(*key);
                break;
            }
            }
        });
    }
    attempt([] { (void)CacheHelper::getAppLang(); });
    attempt([] { (void)CacheHelper::getLocal(); });
    attempt([] { (void)CacheHelper::getLoadingSyncOffline(); });
    attempt([] { (void)CacheHelper::getLoadingSyncPending(); });
    attempt([] {
        for (const ProductModel &product : CacheHelper::getCachedProducts())
            (void)product.toEntity();
    });
    attempt([] {
        for (const CategoryModel &category : CacheHelper::getCachedCategories())
            (void)category.toEntity();
    });
    attempt([&] { (void)store.entries(CacheKeys::inFlightInvoiceListKey.str()); });
    const InvoiceQueueCache queues(store);
    for (const InvoiceQueue queue : {InvoiceQueue::offline, InvoiceQueue::pending}) {
        attempt([&] { (void)queues.size(queue); });
        attempt([&] {
            // What the queue read returned is fed back into the lookups, by equality and by key.
            // Keys of unreadable entries are looked up as well, since the damaged rows are reached
            // through them.
            const QueueContent content = queues.read(queue);
            for (const QueuedInvoice &entry : content.invoices) {
                (void)queues.containsEqual(queue, entry.invoice);
                (void)queues.find(queue, entry.key);
            }
            for (const QueueEntryKey key : content.unreadable)
                (void)queues.find(queue, key);
        });
    }
    attempt([&] { (void)queues.inFlightCount(); });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    tolvi::fuzz::setUp();
    folder = new QTemporaryDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace tolvi;
    const QString path = folder->filePath(QStringLiteral("prefs.sqlite"));
    // SQLite applies a leftover write-ahead log or rollback journal to the database beside it.
    // Left in place, the files of one input would change how the next one reads, and a crash could
    // not be repeated from its input alone.
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
    {
        // The inner scope closes the file, and so flushes it, before LocalStore opens the same
        // path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            return 0;
    }
    std::unique_ptr<LocalStore> store;
    try {
        // Refusing the file at opening is a normal end of the run. Only StoreError counts as a
        // refusal here; a DecodeError from the constructor would go uncaught.
        store = std::make_unique<LocalStore>(path);
    } catch (const StoreError &) {
        return 0;
    }
    store->setDurableKeys(CacheHelper::durableKeys());
    // Declared after the store, so it is destroyed before it.
    const ProcessWide<LocalStore>::Override inPlace(store.get());
    readEverything(*store);
    InvoiceQueueCache queues(*store);
    // These steps alter the store, so they have to follow readEverything; otherwise the reads
    // would no longer see the content as the input left it.
    attempt([&] { (void)queues.recoverInFlightInvoices(); });
    attempt([] { CacheHelper::clearData(); });
    return 0;
}
