// SPDX-License-Identifier: Apache-2.0
#include "features/main/invoices/data/datasources/invoice_queue_cache.h"

#include "core/helpers/cache_helper.h"
#include "core/shared/json/json.h"
#include "core/utils/log_categories.h"
#include "core/utils/logger.h"

namespace tolvi {

namespace {

// Keeps invoices as JSON texts in lists of the local store and finds equal ones through a hash
// index for each queue. The store holds the truth; an index only names candidates, whose texts are
// fetched, decoded and compared. A change to a queue first brings its index up to date, then
// writes to the store, then patches the index and takes over the list's new version, which spares
// the next question a rebuild. Sales in flight sit in a separate list without an index until they
// are cleared or, at start-up, moved to the pending queue.
int slot(InvoiceQueue queue) {
    return queue == InvoiceQueue::offline ? 0 : 1;
}

// The text of the JSON object an entry parses to.
QString decodedForm(const QString &text) {
    try {
        return dumpJson(parseJson(text));
    } catch (const DecodeError &) {
        return text; // not reached: the entry has just decoded
    }
}

// Decodes one stored entry; none (logged at error level, naming the entry's
// key) when it is not an invoice. Its lines go to `lines`; none without.
std::optional<InvoiceModel> decodeEntry(const QString &text, QueueEntryKey key, const QString &listKey,
                                        Log::Batch *lines) {
    // The log lines are made on the logging thread from the entry handed
    // over, so a long queue costs the screen only its decoding. An entry
    // this program wrote is already in the form the decoded object is
    // written in; any other is parsed again there.
    if (lines)
        lines->addLater(Log::Channel::Warning, lcStore(),
                        [text] { return QStringLiteral("Raw JSON String: ") + text; });
    try {
        bool compact = false;
        // Compactness is asked for only when there are log lines to make. It must be known before
        // the second line is queued, because that closure takes copies of the text and the flag
        // and may run after this call has returned.
        InvoiceModel invoice = InvoiceModel::fromJsonText(text, lines ? &compact : nullptr);
        if (lines)
            lines->addLater(Log::Channel::Warning, lcStore(), [text, compact] {
                return QStringLiteral("Decoded JSON: ") + (compact ? text : decodedForm(text));
            });
        return invoice;
    } catch (const DecodeError &e) {
        // Callers without a batch, such as the index and the equality checks, skip an unreadable
        // entry silently; read() and find() are the ones that report it.
        if (lines)
            lines->add(
                Log::Channel::Error, Log::categoryOf(Log::Channel::Error),
                QStringLiteral("Invoice queue %1: entry %2 does not decode and is skipped (kept in the store): %3")
                    .arg(listKey)
                    .arg(key)
                    .arg(QString::fromUtf8(e.what())));
        return std::nullopt;
    }
}

// Expects the stored form, as decoding gives it. The hash of an invoice that has not been through
// JSON may differ from the one in the index, and a lookup would then miss its equal.
size_t hashOf(const InvoiceEntity &stored) {
    return qHash(stored);
}

} // namespace

InvoiceQueueCache::InvoiceQueueCache(LocalStore &store) : m_store(store) {}

QString InvoiceQueueCache::storeKeyOf(InvoiceQueue queue) {
    return queue == InvoiceQueue::offline ? CacheKeys::cachedInvoiceListKey.str()
                                          : CacheKeys::cachedPendingInvoiceListKey.str();
}

// The round trip drops what the writer leaves out, such as the payment totals filled in by the
// backend. Without it a fresh invoice could differ from its own queue entry in fields that were
// never stored.
InvoiceModel InvoiceQueueCache::storedForm(const InvoiceEntity &invoice) {
    return InvoiceModel::fromJson(InvoiceModel(invoice).toJson());
}

QString InvoiceQueueCache::textOf(const InvoiceEntity &invoice) {
    return dumpJson(InvoiceModel(invoice).toJson());
}

InvoiceQueueCache::Index &InvoiceQueueCache::indexOf(InvoiceQueue queue) const {
    Index &index = m_indexes[slot(queue)];
    const QString listKey = storeKeyOf(queue);
    // The version alone decides whether the index still fits, so a method that changes the list
    // through this object must also update the index and its version, or the next question decodes
    // the whole queue again.
    if (index.built && index.version == m_store.version(listKey))
        return index;
    // First question, or the queue changed behind this object.
    index.entries.clear();
    const std::vector<LocalStore::ListEntry> entries = m_store.entries(listKey);
    for (const LocalStore::ListEntry &entry : entries)
        if (auto invoice = decodeEntry(entry.value, entry.seq, listKey, nullptr))
            index.entries.insert(hashOf(*invoice), entry.seq);
    // Unreadable entries are counted too: a list of five with one that does not decode gives a
    // count of 5 but four hashes.
    index.storedCount = qsizetype(entries.size());
    index.version = m_store.version(listKey);
    index.built = true;
    return index;
}

// Call this only after an append to a list whose index was current before it. Taking over the
// version marks the index as complete, so an earlier change it had missed would stay hidden.
void InvoiceQueueCache::indexAdd(InvoiceQueue queue, const InvoiceEntity &stored, QueueEntryKey key) {
    Index &index = m_indexes[slot(queue)];
    index.entries.insert(hashOf(stored), key);
    ++index.storedCount;
    index.version = m_store.version(storeKeyOf(queue));
}

QueueEntryKey InvoiceQueueCache::append(InvoiceQueue queue, const InvoiceEntity &invoice) {
    const Json json = InvoiceModel(invoice).toJson();
    const QString text = dumpJson(json);
    indexOf(queue); // brought up to date before the append, so the entry is counted once
    const QueueEntryKey key = m_store.append(storeKeyOf(queue), text);
    Log::info(lcStore(), (queue == InvoiceQueue::offline ? QStringLiteral("Invoice cached: ")
                                                         : QStringLiteral("pending Invoice cached: ")) +
                             text);
    // Hashes what the written JSON decodes to, not the caller's invoice, so that this entry gets
    // the same hash a rebuild would give it.
    indexAdd(queue, InvoiceModel::fromJson(json), key);
    return key;
}

QueueContent InvoiceQueueCache::read(InvoiceQueue queue) const {
    const QString listKey = storeKeyOf(queue);
    const std::vector<LocalStore::ListEntry> entries = m_store.entries(listKey);
    QueueContent out;
    out.invoices.reserve(entries.size());
    // Two lines an entry, handed to the logging thread in one trip.
    Log::Batch lines;
    // The store lists the oldest entry first, so walking backwards gives newest first: keys 3, 5,
    // 9 come out as 9, 5, 3, with the unreadable ones in their own list in the same order.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (auto invoice = decodeEntry(it->value, it->seq, listKey, &lines))
            out.invoices.push_back({std::move(*invoice), it->seq, it->value});
        else
            out.unreadable.push_back(it->seq);
    }
    return out;
}

std::optional<QueuedInvoice> InvoiceQueueCache::find(InvoiceQueue queue, QueueEntryKey key) const {
    const QString listKey = storeKeyOf(queue);
    const std::optional<QString> text = m_store.entryWithSeq(listKey, key);
    if (!text)
        return std::nullopt;
    Log::Batch lines;
    auto invoice = decodeEntry(*text, key, listKey, &lines);
    if (!invoice)
        return std::nullopt;
    return QueuedInvoice{std::move(*invoice), key, *text};
}

// Looks only for the stored text and decodes nothing, so an unreadable entry counts as present
// here although find() answers none for it.
bool InvoiceQueueCache::contains(InvoiceQueue queue, QueueEntryKey key) const {
    return m_store.entryWithSeq(storeKeyOf(queue), key).has_value();
}

qsizetype InvoiceQueueCache::size(InvoiceQueue queue) const {
    return m_store.listSize(storeKeyOf(queue));
}

bool InvoiceQueueCache::remove(InvoiceQueue queue, QueueEntryKey key) {
    const QString listKey = storeKeyOf(queue);
    Index &index = indexOf(queue);
    // The text has to be fetched before the removal, since the hash to take out of the index is
    // worked out from it and the store no longer has it afterwards.
    const std::optional<QString> text = m_store.entryWithSeq(listKey, key);
    if (!text) {
        Log::info(lcStore(), QStringLiteral("CacheHelper: no entry %1 of %2").arg(key).arg(listKey));
        return false;
    }
    const bool offline = queue == InvoiceQueue::offline;
    if (offline)
        Log::dev(lcStore(), QStringLiteral("before remove ") + QString::number(index.storedCount));
    const bool removed = m_store.removeSeq(listKey, key);
    if (removed) {
        // An entry that does not decode was never given a hash, so for it only the count goes
        // down. The key is passed along with the hash because equal invoices share one hash and
        // the others must stay.
        if (const auto stored = decodeEntry(*text, key, listKey, nullptr))
            index.entries.remove(hashOf(*stored), key);
        --index.storedCount;
        index.version = m_store.version(listKey);
    }
    Log::info(lcStore(), QStringLiteral("CacheHelper: removed entry %1 of %2").arg(key).arg(listKey));
    if (offline)
        Log::dev(lcStore(), QStringLiteral("after remove ") + QString::number(index.storedCount));
    return removed;
}

bool InvoiceQueueCache::containsEqual(InvoiceQueue queue, const InvoiceEntity &invoice) const {
    const InvoiceModel stored = storedForm(invoice);
    const QString listKey = storeKeyOf(queue);
    const Index &index = indexOf(queue);
    // Different invoices can share a hash, so each candidate is decoded and compared in full
    // before the answer is yes.
    for (const QueueEntryKey key : index.entries.values(hashOf(stored))) {
        const std::optional<QString> text = m_store.entryWithSeq(listKey, key);
        if (!text)
            continue;
        if (auto other = decodeEntry(*text, key, listKey, nullptr); other && *other == stored)
            return true;
    }
    return false;
}

int InvoiceQueueCache::removeEqual(InvoiceQueue queue, const InvoiceEntity &invoice) {
    const InvoiceModel stored = storedForm(invoice);
    const QString listKey = storeKeyOf(queue);
    // values() gives a list of its own, which the loop needs: remove() takes entries out of the
    // same index while the candidates are still being walked.
    const QList<QueueEntryKey> candidates = indexOf(queue).entries.values(hashOf(stored));
    int removed = 0;
    for (const QueueEntryKey key : candidates) {
        const std::optional<QString> text = m_store.entryWithSeq(listKey, key);
        if (!text)
            continue;
        const auto other = decodeEntry(*text, key, listKey, nullptr);
        if (other && *other == stored && remove(queue, key))
            ++removed;
    }
    return removed;
}

QueueEntryKey InvoiceQueueCache::journalInFlight(const InvoiceEntity &invoice) {
    const QString text = textOf(invoice);
    const QueueEntryKey key = m_store.append(CacheKeys::inFlightInvoiceListKey.str(), text);
    Log::info(lcStore(), QStringLiteral("Invoice in flight: ") + text);
    return key;
}

void InvoiceQueueCache::clearInFlight(QueueEntryKey key) {
    m_store.removeSeq(CacheKeys::inFlightInvoiceListKey.str(), key);
}

qsizetype InvoiceQueueCache::inFlightCount() const {
    return m_store.listSize(CacheKeys::inFlightInvoiceListKey.str());
}

Number InvoiceQueueCache::takeOfflineNo() {
    const QString key = CacheKeys::offlineNo.str();
    // Stays 1 when nothing is stored or when the stored value is neither an integer nor a double.
    // With 41 stored, 42 is written and 41 is answered.
    Number n(1);
    if (const std::optional<StoredValue> stored = m_store.value(key)) {
        if (const auto *i = std::get_if<qint64>(&*stored))
            n = Number(*i);
        else if (const auto *r = std::get_if<double>(&*stored))
            n = Number(*r);
    }
    // The key is written with a full sync to disk (CacheHelper::durableKeys).
    if (n.isInteger())
        m_store.setValue(key, StoredValue(qint64(n.toInteger() + 1)));
    else
        m_store.setValue(key, StoredValue(n.toDouble() + 1));
    Log::dev(lcStore(), QStringLiteral("CacheHelper: setData with key: ") + key + QStringLiteral(" & value: ") +
                            (n + Number(1)).toText());
    return n;
}

int InvoiceQueueCache::recoverInFlightInvoices() {
    const QString journal = CacheKeys::inFlightInvoiceListKey.str();
    int moved = 0;
    for (const LocalStore::ListEntry &entry : m_store.entries(journal)) {
        std::optional<Json> json;
        try {
            json = parseJson(entry.value);
        } catch (const DecodeError &e) {
            Log::error(QStringLiteral("Sale in flight %1 is not JSON and stays in the journal: %2")
                           .arg(entry.seq)
                           .arg(QString::fromUtf8(e.what())));
            // Text that is not JSON is neither moved nor counted and stays in the journal, so the
            // next start-up meets it again.
            continue;
        }
        bool alreadyQueued = false;
        try {
            const InvoiceModel invoice = InvoiceModel::fromJson(*json);
            // Both queues are asked, as the sale may have entered either one before its journal
            // entry was cleared. Entries moved earlier in this loop are found too, so two equal
            // journal entries become one pending entry.
            alreadyQueued =
                containsEqual(InvoiceQueue::pending, invoice) || containsEqual(InvoiceQueue::offline, invoice);
            if (!alreadyQueued)
                append(InvoiceQueue::pending, invoice);
        } catch (const DecodeError &) {
            // Kept as it was written: the pending queue shows what it can and
            // counts the rest as unreadable.
            m_store.append(storeKeyOf(InvoiceQueue::pending), dumpJson(*json));
        }
        // Comes after the append so that a stop between the two leaves the sale in both lists
        // rather than in neither. For a readable invoice the next start-up finds the equal pending
        // entry and only drops the journal's.
        m_store.removeSeq(journal, entry.seq);
        if (!alreadyQueued)
            ++moved;
        Log::info(QStringLiteral("Sale in flight %1 %2")
                      .arg(entry.seq)
                      .arg(alreadyQueued ? QStringLiteral("was already queued")
                                         : QStringLiteral("moved to the pending queue")));
    }
    return moved;
}

} // namespace tolvi
