// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/helpers/cache_helper.h"
#include "features/main/invoices/data/models/invoice_model.h"

#include <vector>

namespace tolvi {

// The two invoice queues of the terminal, kept in the local store
// (CacheHelper) as JSON texts, oldest first:
//   offline  "cachedInvoiceListKey": invoices made without a network;
//   pending  "cachedPendingInvoiceListKey": invoices whose upload failed;
// and the journal of sales in flight ("inFlightInvoiceListKey"): an invoice
// is written there before it is posted and leaves once the backend accepted
// it or it entered a queue.
enum class InvoiceQueue { offline, pending };

// One decoded queue entry with the stored entry it came from.
struct QueuedInvoice {
    InvoiceModel invoice;
    qsizetype position = 0; // stored position, 0 = oldest
    QString text;           // the stored JSON text
};

class InvoiceQueueCache {
public:
    // Appends the invoice's JSON text to a queue.
    static void cacheInvoice(const InvoiceEntity &invoice);
    static void cachePendingInvoice(const InvoiceEntity &invoice);
    static void append(InvoiceQueue queue, const InvoiceEntity &invoice);

    // The queue newest first. Each entry is logged at warning level ("Raw
    // JSON String: ", "Decoded JSON: "); an entry that does not decode as an
    // invoice is logged at error level and skipped, and stays in the store
    // untouched. Each entry carries its stored position.
    static std::vector<QueuedInvoice> getCachedInvoices();
    static std::vector<QueuedInvoice> getCachedPendingInvoices();
    static std::vector<QueuedInvoice> read(InvoiceQueue queue);
    // How many stored entries the queue holds, decodable or not.
    static qsizetype size(InvoiceQueue queue);

    // Removes the stored entry of a queued invoice: the one at its position
    // when it still holds its text, else the nearest entry with that text.
    static bool remove(InvoiceQueue queue, const QueuedInvoice &entry);

    // Whether the queue holds an invoice equal to this one, compared in its
    // stored form (the keys that are written). A hash index of each queue
    // keeps this at constant cost per question; the index is built at the
    // first question and follows every change made through this class.
    static bool containsEqual(InvoiceQueue queue, const InvoiceEntity &invoice);
    // Removes every entry equal to this invoice; answers how many.
    static int removeEqual(InvoiceQueue queue, const InvoiceEntity &invoice);

    // The journal of sales in flight. journalInFlight answers the text
    // written, which clearInFlight takes back.
    static QString journalInFlight(const InvoiceEntity &invoice);
    static void clearInFlight(const QString &text);
    static qsizetype inFlightCount();

    // The stored form of an invoice: what decoding its JSON text gives.
    static InvoiceModel storedForm(const InvoiceEntity &invoice);
    static QString textOf(const InvoiceEntity &invoice);

    // Forgets the hash indexes (the next question rebuilds them).
    static void resetIndexes();
};

// Start-up step: moves whatever is left in the journal of sales in flight to
// the pending queue, where the cashier sees it and can synchronise it. An
// entry already in either queue (equal invoice) is only dropped from the
// journal. Answers how many entries were moved.
int recoverInFlightInvoices();

} // namespace tolvi
