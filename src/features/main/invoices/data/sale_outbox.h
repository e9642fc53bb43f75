// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/resources/api/failure.h"
#include "features/main/invoices/data/datasources/invoice_queue_cache.h"
#include "features/payment/domain/checkout.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tolvi {

class InvoiceRepo;
class SalesLedger;
class Session;
enum class SaleRoute;

// How a sale ended at the terminal.
struct SubmitOutcome {
    enum class Kind {
        posted,        // the backend accepted it: `invoice` is its answer
        queuedOffline, // no network: in the offline queue under `entryKey`
        queuedPending, // the backend refused it or could not be reached (`failure`): in the pending queue
        // The store is full: the sale was not written, so nothing of it is
        // kept and the same sale can be confirmed again once there is room.
        // Either it was never sent (its number, its journal entry or its
        // offline entry did not fit), or it was sent and not accepted
        // (`failure`) and then did not fit in the pending queue.
        notSaved,
        // Sent and not accepted (`failure`), the pending queue full, and its
        // journal entry could not be taken back either: it stays in the
        // journal of sales in flight, which the next start moves to the
        // pending queue.
        keptInFlight
    };
    Kind kind = Kind::posted;
    InvoiceEntity invoice;
    std::optional<Failure> failure;
    QueueEntryKey entryKey = 0; // the queued entry (when it was already queued, the one found)
    bool shiftOpened = false;   // no shift was open: the ledger opened one for this sale
};

// How a synchronisation run ended.
struct SyncReport {
    enum class Kind {
        noConnection,    // not started: the terminal is offline
        nothingToSend,   // not started: the queue holds no readable entry
        anotherRunGoing, // not started: one run at a time, across both queues
        finished,        // every readable entry of the queue was sent once
        // The store is full: an accepted sale could not be removed from its
        // queue, or a refused one could not enter the pending queue. The run
        // stopped there (or did not start, when the removals left from the
        // last run still do not fit: `sent` is then 0). An accepted sale
        // whose removal failed is removed by the next run, never sent again.
        storeFull
    };
    Kind kind = Kind::finished;
    qsizetype readableLeft = 0; // readable entries still in the queue at the end
    qsizetype unreadable = 0;   // entries kept because they do not decode
    qsizetype sent = 0;
    qsizetype accepted = 0;
};

// The terminal's outbox for sales: the one place a sale goes through from
// "Confirm payment" to the backend or a queue, and the one place the queues
// are sent from. It owns, in this order: the running invoice number, the
// invoice built from the sale and the session, the journal of sales in
// flight, the post, and the queues. Made once by the composition root from
// the store's queues, the invoice operations, the session and the
// connectivity reading; state holders turn its outcomes into their states.
//
// Synchronisation: one run at a time across both queues. Before each post
// the entry is checked to be still queued (by its key); an accepted sale
// leaves its queue and any equal copy in the other one.
class SaleOutbox : public QObject {
    Q_OBJECT
public:
    SaleOutbox(std::shared_ptr<InvoiceQueueCache> queues, std::shared_ptr<InvoiceRepo> operations,
               std::shared_ptr<const Session> session, std::function<bool()> isOnline, QObject *parent = nullptr);
    ~SaleOutbox() override;

    InvoiceQueueCache &queues() const { return *m_queues; }

    // The sales ledger written with each outcome, in the same store
    // transaction (none: no ledger is kept).
    void keepLedger(std::shared_ptr<SalesLedger> ledger) { m_ledger = std::move(ledger); }

    // Numbers the sale, builds its invoice with the session's point-of-sale
    // details and hands it on as submitInvoice does. The sale is durable (in
    // the offline queue or the journal of sales in flight) when this first
    // suspends.
    QCoro::Task<SubmitOutcome> submit(Checkout::Sale sale);
    // The road of an invoice already built: offline, appended to the offline
    // queue; online, journalled, posted, then gone from the journal once
    // accepted, or moved to the pending queue (unless an equal invoice is
    // there) when refused.
    QCoro::Task<SubmitOutcome> submitInvoice(InvoiceEntity invoice);

    // Uploads the queue, newest first. `onStart` runs when the run starts
    // (synchronously, before the first post); a run that does not start
    // says why. Flags "loadingSyncOffline" / "loadingSyncPending" follow the
    // run in the store.
    QCoro::Task<SyncReport> sync(InvoiceQueue queue, std::function<void()> onStart = {});
    // The queue of the run going on, if any.
    std::optional<InvoiceQueue> runningSync() const { return m_running; }

    // The end of the last run could not be written to the store (a full
    // disk): its "loadingSync..." flag is stale until the next run ends.
    bool runFlagLeftInStore() const { return m_flagLeftInStore; }

    // Journal entries of accepted sales whose removal did not fit (a full
    // store); they are taken back before the next entry is journalled and
    // at the next run.
    qsizetype journalLeftToClear() const { return qsizetype(m_journalToClear.size()); }
    // Accepted sales still in a queue because their removal did not fit;
    // the next run removes them before anything is sent.
    qsizetype acceptedLeftToRemove() const { return qsizetype(m_acceptedToRemove.size()); }
    // Whether the entry is an accepted sale waiting for its removal.
    bool isAcceptedLeftToRemove(InvoiceQueue queue, QueueEntryKey key) const;

Q_SIGNALS:
    // A run started or ended.
    void syncChanged();
    // A sale was confirmed with no shift open: the ledger opened `shift`
    // for it, with a float of 0.
    void shiftOpenedForSale(qint64 shift);
    // A sale paid in cash is durable (queued, or journalled before its
    // post): the drawer may open. Nothing waits for what that does.
    void cashSaleConfirmed();

private:
    // A sale the backend accepted that is still in `queue` under `key`
    // (and maybe, equal, in the other queue).
    struct Accepted {
        InvoiceQueue queue;
        QueueEntryKey key;
        InvoiceEntity invoice;
    };

    // The road of submit and submitInvoice: `make` gives the invoice inside
    // the store transaction that makes it durable, so whatever it writes
    // (the running number) is kept with the sale or not at all.
    QCoro::Task<SubmitOutcome> enter(std::function<InvoiceEntity()> make);
    void setRunning(std::optional<InvoiceQueue> queue);
    // Takes back the journal entries left by accepted sales; false when
    // some still do not fit.
    bool clearJournalLeft() noexcept;
    // Removes an accepted sale from its queue and its copies from the other
    // one. Throws StoreFullError when that does not fit.
    static void removeAccepted(InvoiceQueueCache &queues, const Accepted &accepted, SalesLedger *ledger);
    // Records the sale in the ledger (inside the caller's batch).
    void noteInLedger(const InvoiceEntity &invoice, SaleRoute route, SubmitOutcome *outcome) const;

    std::shared_ptr<InvoiceQueueCache> m_queues;
    std::shared_ptr<InvoiceRepo> m_operations;
    std::shared_ptr<const Session> m_session;
    std::shared_ptr<SalesLedger> m_ledger;
    std::function<bool()> m_isOnline;
    std::optional<InvoiceQueue> m_running;
    bool m_flagLeftInStore = false;
    // A journal entry still to take back, with where its sale's ledger line
    // goes then (in the same transaction, so that a line in flight always
    // has its journal entry).
    struct JournalLeft {
        QueueEntryKey key = 0;
        QString number;
        SaleRoute route{};
    };
    std::vector<JournalLeft> m_journalToClear;
    std::vector<Accepted> m_acceptedToRemove;
};

} // namespace tolvi
