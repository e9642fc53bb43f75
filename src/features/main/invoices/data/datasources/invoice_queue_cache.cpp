// SPDX-License-Identifier: Apache-2.0
#include "features/main/invoices/data/datasources/invoice_queue_cache.h"

#include "core/shared/json/json.h"
#include "core/utils/log_categories.h"
#include "core/utils/logger.h"

#include <QMultiHash>

namespace tolvi {

namespace {

const CacheKeys::Key &keyOf(InvoiceQueue queue) {
    return queue == InvoiceQueue::offline ? CacheKeys::cachedInvoiceListKey : CacheKeys::cachedPendingInvoiceListKey;
}

// The text of the JSON object an entry parses to.
QString decodedForm(const QString &text) {
    try {
        return dumpJson(parseJson(text));
    } catch (const DecodeError &) {
        return text; // not reached: the entry has just decoded
    }
}

std::optional<InvoiceModel> decodeEntry(const QString &text, qsizetype position, const CacheKeys::Key &key,
                                        bool logEntries) {
    // The log lines are made on the logging thread from the entry handed
    // over, so a long queue costs the screen only its decoding. An entry
    // this program wrote is already in the form the decoded object is
    // written in; any other is parsed again there.
    if (logEntries)
        Log::writeLater(Log::Channel::Warning, lcStore(),
                        [text] { return QStringLiteral("Raw JSON String: ") + text; });
    try {
        bool compact = false;
        InvoiceModel invoice = InvoiceModel::fromJsonText(text, logEntries ? &compact : nullptr);
        if (logEntries)
            Log::writeLater(Log::Channel::Warning, lcStore(), [text, compact] {
                return QStringLiteral("Decoded JSON: ") + (compact ? text : decodedForm(text));
            });
        return invoice;
    } catch (const DecodeError &e) {
        Log::error(QStringLiteral("Invoice queue %1: entry %2 does not decode and is skipped (kept in the store): %3")
                       .arg(key.str())
                       .arg(position)
                       .arg(QString::fromUtf8(e.what())));
        return std::nullopt;
    }
}

// Hash of the stored form of each entry -> its text, per queue, for the
// store it was built from.
struct QueueIndex {
    const LocalStore *store = nullptr;
    QString path;
    bool built = false;
    QMultiHash<size_t, QString> entries;
};

QueueIndex &indexSlot(InvoiceQueue queue) {
    static QueueIndex indexes[2];
    return indexes[queue == InvoiceQueue::offline ? 0 : 1];
}

// The queue's index, built from the store first when it is stale.
QueueIndex &indexOf(InvoiceQueue queue) {
    QueueIndex &index = indexSlot(queue);
    LocalStore &store = CacheHelper::prefs();
    if (!index.built || index.store != &store || index.path != store.path()) {
        index.entries.clear();
        index.store = &store;
        index.path = store.path();
        const QStringList texts = store.list(keyOf(queue).str());
        for (qsizetype i = 0; i < texts.size(); ++i)
            if (auto invoice = decodeEntry(texts.at(i), i, keyOf(queue), false))
                index.entries.insert(qHash(static_cast<const InvoiceEntity &>(*invoice)), texts.at(i));
        index.built = true;
    }
    return index;
}

void indexAdd(InvoiceQueue queue, const InvoiceModel &stored, const QString &text) {
    QueueIndex &index = indexOf(queue);
    index.entries.insert(qHash(static_cast<const InvoiceEntity &>(stored)), text);
}

void indexRemove(InvoiceQueue queue, const QString &text) {
    QueueIndex &index = indexOf(queue);
    const auto stored = decodeEntry(text, -1, keyOf(queue), false);
    if (stored)
        index.entries.remove(qHash(static_cast<const InvoiceEntity &>(*stored)), text);
}

} // namespace

InvoiceModel InvoiceQueueCache::storedForm(const InvoiceEntity &invoice) {
    return InvoiceModel::fromJson(InvoiceModel(invoice).toJson());
}

QString InvoiceQueueCache::textOf(const InvoiceEntity &invoice) {
    return dumpJson(InvoiceModel(invoice).toJson());
}

void InvoiceQueueCache::append(InvoiceQueue queue, const InvoiceEntity &invoice) {
    const Json json = InvoiceModel(invoice).toJson();
    QueueIndex &index = indexOf(queue); // built before the append, so the entry is counted once
    Q_UNUSED(index);
    if (queue == InvoiceQueue::offline)
        CacheHelper::cacheInvoice(json);
    else
        CacheHelper::cachePendingInvoice(json);
    indexAdd(queue, InvoiceModel::fromJson(json), dumpJson(json));
}

void InvoiceQueueCache::cacheInvoice(const InvoiceEntity &invoice) {
    append(InvoiceQueue::offline, invoice);
}

void InvoiceQueueCache::cachePendingInvoice(const InvoiceEntity &invoice) {
    append(InvoiceQueue::pending, invoice);
}

std::vector<QueuedInvoice> InvoiceQueueCache::read(InvoiceQueue queue) {
    const auto entries =
        queue == InvoiceQueue::offline ? CacheHelper::getCachedInvoices() : CacheHelper::getCachedPendingInvoices();
    std::vector<QueuedInvoice> out;
    out.reserve(entries.size());
    for (const CacheHelper::CachedEntry &entry : entries)
        if (auto invoice = decodeEntry(entry.text, entry.position, keyOf(queue), true))
            out.push_back({std::move(*invoice), entry.position, entry.text});
    return out;
}

std::vector<QueuedInvoice> InvoiceQueueCache::getCachedInvoices() {
    return read(InvoiceQueue::offline);
}

std::vector<QueuedInvoice> InvoiceQueueCache::getCachedPendingInvoices() {
    return read(InvoiceQueue::pending);
}

qsizetype InvoiceQueueCache::size(InvoiceQueue queue) {
    return CacheHelper::prefs().listSize(keyOf(queue).str());
}

bool InvoiceQueueCache::remove(InvoiceQueue queue, const QueuedInvoice &entry) {
    indexOf(queue);
    bool removed = false;
    if (queue == InvoiceQueue::offline &&
        CacheHelper::prefs().entryAt(keyOf(queue).str(), entry.position) == entry.text)
        removed = CacheHelper::clearCachedInvoice(entry.position);
    else
        removed = CacheHelper::removeListEntryText(keyOf(queue), entry.position, entry.text);
    if (removed)
        indexRemove(queue, entry.text);
    return removed;
}

bool InvoiceQueueCache::containsEqual(InvoiceQueue queue, const InvoiceEntity &invoice) {
    const InvoiceModel stored = storedForm(invoice);
    QueueIndex &index = indexOf(queue);
    const auto candidates = index.entries.values(qHash(static_cast<const InvoiceEntity &>(stored)));
    for (const QString &text : candidates)
        if (auto other = decodeEntry(text, -1, keyOf(queue), false); other && *other == stored)
            return true;
    return false;
}

int InvoiceQueueCache::removeEqual(InvoiceQueue queue, const InvoiceEntity &invoice) {
    const InvoiceModel stored = storedForm(invoice);
    QueueIndex &index = indexOf(queue);
    const auto candidates = index.entries.values(qHash(static_cast<const InvoiceEntity &>(stored)));
    int removed = 0;
    for (const QString &text : candidates) {
        const auto other = decodeEntry(text, -1, keyOf(queue), false);
        if (!other || !(*other == stored))
            continue;
        if (CacheHelper::removeListEntryText(keyOf(queue), -1, text)) {
            index.entries.remove(qHash(static_cast<const InvoiceEntity &>(stored)), text);
            ++removed;
        }
    }
    return removed;
}

QString InvoiceQueueCache::journalInFlight(const InvoiceEntity &invoice) {
    const Json json = InvoiceModel(invoice).toJson();
    CacheHelper::journalInFlightInvoice(json);
    return dumpJson(json);
}

void InvoiceQueueCache::clearInFlight(const QString &text) {
    CacheHelper::clearInFlightInvoice(text);
}

qsizetype InvoiceQueueCache::inFlightCount() {
    return CacheHelper::prefs().listSize(CacheKeys::inFlightInvoiceListKey.str());
}

void InvoiceQueueCache::resetIndexes() {
    for (InvoiceQueue queue : {InvoiceQueue::offline, InvoiceQueue::pending})
        indexSlot(queue).built = false; // without reading the store: it may be gone or damaged
}

int recoverInFlightInvoices() {
    int moved = 0;
    for (const CacheHelper::CachedEntry &entry : CacheHelper::getInFlightInvoices()) {
        std::optional<Json> json;
        try {
            json = parseJson(entry.text);
        } catch (const DecodeError &e) {
            Log::error(QStringLiteral("Sale in flight %1 is not JSON and stays in the journal: %2")
                           .arg(entry.position)
                           .arg(QString::fromUtf8(e.what())));
            continue;
        }
        bool alreadyQueued = false;
        try {
            const InvoiceModel invoice = InvoiceModel::fromJson(*json);
            alreadyQueued = InvoiceQueueCache::containsEqual(InvoiceQueue::pending, invoice) ||
                            InvoiceQueueCache::containsEqual(InvoiceQueue::offline, invoice);
            if (!alreadyQueued)
                InvoiceQueueCache::cachePendingInvoice(invoice);
        } catch (const DecodeError &) {
            // Kept as it was written: the pending queue shows what it can and
            // skips the rest.
            CacheHelper::cachePendingInvoice(*json);
            InvoiceQueueCache::resetIndexes();
        }
        CacheHelper::clearInFlightInvoice(entry.text);
        if (!alreadyQueued)
            ++moved;
        Log::info(QStringLiteral("Sale in flight %1 %2")
                      .arg(entry.position)
                      .arg(alreadyQueued ? QStringLiteral("was already queued")
                                         : QStringLiteral("moved to the pending queue")));
    }
    return moved;
}

} // namespace tolvi
