// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/helpers/store/local_store.h"
#include "core/shared/json/number.h"
#include "features/main/invoices/data/models/invoice_model.h"

#include <QHash>

#include <optional>
#include <vector>

namespace tolvi {

// The two invoice queues of the terminal, oldest first, each entry the JSON
// text of one invoice:
//   offline  "cachedInvoiceListKey": invoices made without a network;
//   pending  "cachedPendingInvoiceListKey": invoices whose upload failed;
// the journal of sales in flight ("inFlightInvoiceListKey"): an invoice is
// written there before it is posted and leaves once the backend accepted it
// or it entered a queue; and the running invoice number ("offlineNo").
enum class InvoiceQueue { offline, pending };

// An entry is named by its key in the store (LocalStore's entry key), which
// stays its own while it is stored: a list shown on screen, the details
// screen it opens and the removal after an upload all name the same sale,
// whatever else entered or left the queue meanwhile.
using QueueEntryKey = qint64;

// One decoded queue entry with the stored entry it came from.
struct QueuedInvoice {
    InvoiceModel invoice;
    QueueEntryKey key = 0;
    QString text; // the stored JSON text
};

// A queue as read: the entries that decode, newest first, and the keys of
// those that do not (kept untouched in the store, newest first).
struct QueueContent {
    std::vector<QueuedInvoice> invoices;
    std::vector<QueueEntryKey> unreadable;
};

// The queues over one local store: made once by the start-up and shared by
// everything that reads or writes them (SaleOutbox, the details of a queued
// invoice). Every write is applied before the call returns (durable keys
// are written with a full sync to disk).
class InvoiceQueueCache {
public:
    explicit InvoiceQueueCache(LocalStore &store);
    InvoiceQueueCache(const InvoiceQueueCache &) = delete;
    InvoiceQueueCache &operator=(const InvoiceQueueCache &) = delete;

    LocalStore &store() const { return m_store; }

    // Appends the invoice's JSON text and logs "Invoice cached: " / "pending
    // Invoice cached: " + the text at info level. Answers the entry's key.
    QueueEntryKey append(InvoiceQueue queue, const InvoiceEntity &invoice);

    // The queue newest first. Each entry is logged at warning level ("Raw
    // JSON String: ", "Decoded JSON: "); an entry that does not decode as an
    // invoice is logged at error level with its key and left out, and stays
    // in the store untouched.
    QueueContent read(InvoiceQueue queue) const;
    // The entry of that key, decoded; none when it left the queue or does
    // not decode.
    std::optional<QueuedInvoice> find(InvoiceQueue queue, QueueEntryKey key) const;
    // Whether the entry of that key is still in the queue.
    bool contains(InvoiceQueue queue, QueueEntryKey key) const;
    // How many stored entries the queue holds, decodable or not.
    qsizetype size(InvoiceQueue queue) const;

    // Removes the entry of that key and logs it (the offline queue also
    // writes "before remove " + count and "after remove " + count to the
    // developer log); false when it is not there.
    bool remove(InvoiceQueue queue, QueueEntryKey key);

    // Whether the queue holds an invoice equal to this one, compared in its
    // stored form (the keys that are written). A hash index of each queue
    // keeps this at constant cost per question; it is built at the first
    // question and rebuilt when the queue changed behind this object (the
    // store's version of the list tells).
    bool containsEqual(InvoiceQueue queue, const InvoiceEntity &invoice) const;
    // Removes every entry equal to this invoice; answers how many.
    int removeEqual(InvoiceQueue queue, const InvoiceEntity &invoice);

    // The journal of sales in flight: journalInFlight answers the entry's
    // key, which clearInFlight takes back.
    QueueEntryKey journalInFlight(const InvoiceEntity &invoice);
    void clearInFlight(QueueEntryKey key);
    qsizetype inFlightCount() const;

    // The running number of the next sale, n (1 when the store holds none);
    // n + 1 is written durably before this answers, so that no two sales
    // carry the same number, even across a crash.
    Number takeOfflineNo();

    // Start-up step: moves whatever is left in the journal of sales in
    // flight to the pending queue, where the cashier sees it and can
    // synchronise it. An entry already in either queue (equal invoice) is
    // only dropped from the journal. Answers how many entries were moved.
    int recoverInFlightInvoices();

    // The stored form of an invoice: what decoding its JSON text gives.
    static InvoiceModel storedForm(const InvoiceEntity &invoice);
    static QString textOf(const InvoiceEntity &invoice);
    static QString storeKeyOf(InvoiceQueue queue);

private:
    // Hash of the stored form of each readable entry -> its key.
    struct Index {
        bool built = false;
        quint64 version = 0;       // the store's version of the list it follows
        qsizetype storedCount = 0; // entries in the list, readable or not
        QMultiHash<size_t, QueueEntryKey> entries;
    };
    Index &indexOf(InvoiceQueue queue) const;
    void indexAdd(InvoiceQueue queue, const InvoiceEntity &stored, QueueEntryKey key);

    LocalStore &m_store;
    mutable Index m_indexes[2];
};

} // namespace tolvi
