// SPDX-License-Identifier: Apache-2.0
#include "features/main/invoices/data/sale_outbox.h"

#include "core/helpers/cache_helper.h"
#include "core/service/session.h"
#include "core/utils/log_categories.h"
#include "core/utils/logger.h"
#include "features/day/data/sales_ledger.h"
#include "features/day/data/shift_book.h"
#include "features/main/invoices/domain/repositories/invoice_repo.h"

#include <QPointer>

#include <algorithm>

namespace tolvi {

namespace {

InvoiceQueue otherQueue(InvoiceQueue queue) {
    return queue == InvoiceQueue::offline ? InvoiceQueue::pending : InvoiceQueue::offline;
}

QString queueName(InvoiceQueue queue) {
    return queue == InvoiceQueue::offline ? QStringLiteral("offline") : QStringLiteral("pending");
}

// Moves the sale to `route` in the ledger, when one is kept (inside the
// caller's batch).
void ledgerRoute(SalesLedger *ledger, const InvoiceEntity &invoice, SaleRoute route) {
    if (ledger && invoice.offlineNo)
        ledger->setRoute(*invoice.offlineNo, route);
}

bool paidInCash(const InvoiceEntity &invoice) {
    return invoice.listPayment && !invoice.listPayment->empty() &&
           invoice.listPayment->front().paymentMethodId == Number(1);
}

QString keysText(const std::vector<QueueEntryKey> &keys) {
    QStringList out;
    for (const QueueEntryKey key : keys)
        out << QString::number(key);
    return out.join(QStringLiteral(", "));
}

} // namespace

SaleOutbox::SaleOutbox(std::shared_ptr<InvoiceQueueCache> queues, std::shared_ptr<InvoiceRepo> operations,
                       std::shared_ptr<const Session> session, std::function<bool()> isOnline, QObject *parent)
    : QObject(parent), m_queues(std::move(queues)), m_operations(std::move(operations)), m_session(std::move(session)),
      m_isOnline(std::move(isOnline)) {}

SaleOutbox::~SaleOutbox() = default;

bool SaleOutbox::isAcceptedLeftToRemove(InvoiceQueue queue, QueueEntryKey key) const {
    return std::any_of(m_acceptedToRemove.begin(), m_acceptedToRemove.end(),
                       [&](const Accepted &a) { return a.queue == queue && a.key == key; });
}

bool SaleOutbox::clearJournalLeft() noexcept {
    while (!m_journalToClear.empty()) {
        const JournalLeft &left = m_journalToClear.back();
        try {
            m_queues->store().batch([&] {
                m_queues->clearInFlight(left.key);
                if (m_ledger && !left.number.isEmpty())
                    m_ledger->setRoute(left.number, left.route);
            });
        } catch (const StoreError &e) {
            Log::warning(QStringLiteral("the journal entry %1 of an accepted sale still cannot be cleared: %2")
                             .arg(left.key)
                             .arg(QString::fromUtf8(e.what())));
            return false;
        } catch (...) {
            return false;
        }
        Log::info(QStringLiteral("the journal entry %1 of an accepted sale cleared").arg(left.key));
        m_journalToClear.pop_back();
    }
    return true;
}

void SaleOutbox::removeAccepted(InvoiceQueueCache &queues, const Accepted &accepted, SalesLedger *ledger) {
    queues.store().batch([&] {
        if (queues.contains(accepted.queue, accepted.key))
            queues.remove(accepted.queue, accepted.key);
        // A failed upload left a copy in the other queue: sending that too
        // would record the sale twice.
        queues.removeEqual(otherQueue(accepted.queue), accepted.invoice);
        ledgerRoute(ledger, accepted.invoice, SaleRoute::posted);
    });
}

void SaleOutbox::noteInLedger(const InvoiceEntity &invoice, SaleRoute route, SubmitOutcome *outcome) const {
    if (!m_ledger)
        return;
    const std::optional<PosData> pos = m_session ? m_session->posData() : std::nullopt;
    const QString cashier = pos && pos->employeeName ? *pos->employeeName : QString();
    if (m_ledger->record(invoice, route, cashier).shiftOpened)
        outcome->shiftOpened = true;
}

QCoro::Task<SubmitOutcome> SaleOutbox::submit(Checkout::Sale sale) {
    sale.pos = m_session ? m_session->posData() : std::nullopt;
    // The number is taken in the transaction that makes the sale durable
    // (offline queue or journal): one sync to disk for both, no two sales
    // with one number, and no number used up by a sale that was not kept.
    // Named, not a temporary: g++ 12 destroys a temporary held across a
    // co_await twice.
    std::function<InvoiceEntity()> make = [this, sale = std::move(sale)]() mutable {
        try {
            sale.offlineNo = m_queues->takeOfflineNo();
        } catch (const StoreFullError &e) {
            throw StoreFullError(std::string("its number does not fit in the store: ") + e.what());
        }
        InvoiceModel invoice = Checkout::invoice(sale);
        Log::dev(QStringLiteral(" invoice before create ") + dumpJson(invoice.toJson()));
        return InvoiceEntity(std::move(invoice));
    };
    QCoro::Task<SubmitOutcome> entering = enter(std::move(make));
    co_return co_await std::move(entering);
}

QCoro::Task<SubmitOutcome> SaleOutbox::submitInvoice(InvoiceEntity invoice) {
    std::function<InvoiceEntity()> make = [invoice = std::move(invoice)] { return invoice; };
    QCoro::Task<SubmitOutcome> entering = enter(std::move(make));
    co_return co_await std::move(entering);
}

QCoro::Task<SubmitOutcome> SaleOutbox::enter(std::function<InvoiceEntity()> make) {
    SubmitOutcome outcome;
    if (!m_isOnline || !m_isOnline()) {
        InvoiceEntity invoice;
        try {
            m_queues->store().batch([&] {
                invoice = make();
                outcome.entryKey = m_queues->append(InvoiceQueue::offline, invoice);
                noteInLedger(invoice, SaleRoute::queuedOffline, &outcome);
            });
            outcome.kind = SubmitOutcome::Kind::queuedOffline;
        } catch (const StoreFullError &e) {
            Log::error(QStringLiteral("sale not saved: it does not fit in the offline queue: ") +
                       QString::fromUtf8(e.what()));
            outcome.kind = SubmitOutcome::Kind::notSaved;
            outcome.shiftOpened = false;
        }
        outcome.invoice = invoice;
        if (outcome.shiftOpened)
            Q_EMIT shiftOpenedForSale(m_ledger->shifts().current().value_or(Shift()).id);
        if (outcome.kind == SubmitOutcome::Kind::queuedOffline && paidInCash(invoice))
            Q_EMIT cashSaleConfirmed();
        co_return outcome;
    }
    // Written before it is posted: a crash or a power cut while the post is
    // out leaves it in the journal, which the next start moves to the
    // pending queue. A sale that cannot be journalled is not posted.
    const std::shared_ptr<InvoiceQueueCache> queues = m_queues;
    const std::shared_ptr<InvoiceRepo> operations = m_operations;
    const std::shared_ptr<SalesLedger> ledger = m_ledger;
    QPointer<SaleOutbox> self(this);
    clearJournalLeft();
    QueueEntryKey journalled = 0;
    InvoiceEntity invoice;
    try {
        queues->store().batch([&] {
            invoice = make();
            journalled = queues->journalInFlight(invoice);
            noteInLedger(invoice, SaleRoute::inFlight, &outcome);
        });
    } catch (const StoreFullError &e) {
        Log::error(QStringLiteral("sale not saved and not sent: it does not fit in the journal of sales in flight: ") +
                   QString::fromUtf8(e.what()));
        outcome.kind = SubmitOutcome::Kind::notSaved;
        outcome.invoice = invoice;
        co_return outcome;
    }
    outcome.invoice = invoice;
    if (outcome.shiftOpened)
        Q_EMIT shiftOpenedForSale(ledger->shifts().current().value_or(Shift()).id);
    if (paidInCash(invoice))
        Q_EMIT cashSaleConfirmed();
    // Takes the journal entry back, and moves the sale in the ledger with it
    // (`route`), or takes it out of the ledger too (none); false when that
    // did not fit.
    const auto clearJournal = [&](std::optional<SaleRoute> route) {
        try {
            queues->store().batch([&] {
                queues->clearInFlight(journalled);
                if (ledger && invoice.offlineNo) {
                    if (route)
                        ledger->setRoute(*invoice.offlineNo, *route);
                    else
                        ledger->forget(*invoice.offlineNo);
                }
            });
            return true;
        } catch (const StoreFullError &e) {
            Log::warning(QStringLiteral("the journal entry %1 cannot be cleared now: %2")
                             .arg(journalled)
                             .arg(QString::fromUtf8(e.what())));
            return false;
        }
    };
    QCoro::Task<Result<InvoiceEntity>> post = operations->createInvoice(invoice);
    const Result<InvoiceEntity> result = co_await std::move(post);
    if (result.isRight()) {
        outcome.kind = SubmitOutcome::Kind::posted;
        outcome.invoice = result.rightValue();
        // The sale is done whatever the store says now; its journal entry
        // is taken back before the next one is written.
        if (!clearJournal(SaleRoute::posted) && self)
            self->m_journalToClear.push_back({journalled, invoice.offlineNo.value_or(QString()), SaleRoute::posted});
        co_return outcome;
    }
    outcome.failure = result.leftValue();
    try {
        queues->store().batch([&] {
            if (!queues->containsEqual(InvoiceQueue::pending, invoice))
                outcome.entryKey = queues->append(InvoiceQueue::pending, invoice);
            ledgerRoute(ledger.get(), invoice, SaleRoute::queuedPending);
        });
        outcome.kind = SubmitOutcome::Kind::queuedPending;
    } catch (const StoreFullError &e) {
        // Not accepted and nowhere to queue it: either nothing of it is
        // kept (the cashier still has the cart), or it stays in the journal
        // for the next start.
        Log::error(QStringLiteral("sale not accepted and it does not fit in the pending queue: ") +
                   QString::fromUtf8(e.what()));
        outcome.kind = clearJournal(std::nullopt) ? SubmitOutcome::Kind::notSaved : SubmitOutcome::Kind::keptInFlight;
        co_return outcome;
    }
    // In the pending queue: should its journal entry stay, the next start
    // finds it queued already and only drops it.
    if (!clearJournal(SaleRoute::queuedPending) && self)
        self->m_journalToClear.push_back({journalled, invoice.offlineNo.value_or(QString()), SaleRoute::queuedPending});
    co_return outcome;
}

void SaleOutbox::setRunning(std::optional<InvoiceQueue> queue) {
    const std::optional<InvoiceQueue> was = m_running;
    m_running = queue;
    // The flags in the store follow the run: a holder made while it goes
    // reads them, and the start-up clears them.
    LocalStore &store = m_queues->store();
    const InvoiceQueue flagged = queue ? *queue : was.value_or(InvoiceQueue::offline);
    const QString key =
        flagged == InvoiceQueue::offline ? CacheKeys::loadingSyncOffline.str() : CacheKeys::loadingSyncPending.str();
    Log::dev(lcStore(), QStringLiteral("CacheHelper: setData with key: ") + key + QStringLiteral(" & value: ") +
                            (queue ? QStringLiteral("true") : QStringLiteral("false")));
    store.setValue(key, StoredValue(queue.has_value()));
    if (!queue)
        m_flagLeftInStore = false;
    Q_EMIT syncChanged();
}

QCoro::Task<SyncReport> SaleOutbox::sync(InvoiceQueue queue, std::function<void()> onStart) {
    SyncReport report;
    if (m_running) {
        Log::dev(QStringLiteral("sync of the %1 queue not started: the %2 queue's run is going")
                     .arg(queueName(queue), queueName(*m_running)));
        report.kind = SyncReport::Kind::anotherRunGoing;
        co_return report;
    }
    if (!m_isOnline || !m_isOnline()) {
        report.kind = SyncReport::Kind::noConnection;
        co_return report;
    }
    const std::shared_ptr<InvoiceQueueCache> queues = m_queues;
    const std::shared_ptr<InvoiceRepo> operations = m_operations;
    const std::shared_ptr<SalesLedger> ledger = m_ledger;
    clearJournalLeft();
    // Accepted sales a full store kept in their queue go first, and nothing
    // is sent while they cannot: they must not be sent again.
    while (!m_acceptedToRemove.empty()) {
        try {
            removeAccepted(*queues, m_acceptedToRemove.front(), m_ledger.get());
        } catch (const StoreFullError &e) {
            Log::error(QStringLiteral("sync of the %1 queue not started: an accepted sale still cannot be removed "
                                      "from its queue: %2")
                           .arg(queueName(queue), QString::fromUtf8(e.what())));
            report.kind = SyncReport::Kind::storeFull;
            co_return report;
        }
        Log::info(QStringLiteral("accepted sale %1 removed from the %2 queue")
                      .arg(m_acceptedToRemove.front().key)
                      .arg(queueName(m_acceptedToRemove.front().queue)));
        m_acceptedToRemove.erase(m_acceptedToRemove.begin());
    }
    QueueContent content = queues->read(queue);
    report.unreadable = qsizetype(content.unreadable.size());
    if (!content.unreadable.empty())
        Log::warning(QStringLiteral("the %1 queue keeps %2 entries that do not decode (keys %3); they are not sent")
                         .arg(queueName(queue))
                         .arg(content.unreadable.size())
                         .arg(keysText(content.unreadable)));
    if (content.invoices.empty()) {
        report.kind = SyncReport::Kind::nothingToSend;
        co_return report;
    }

    try {
        setRunning(queue);
    } catch (const StoreFullError &e) {
        Log::error(QStringLiteral("sync of the %1 queue not started: ").arg(queueName(queue)) +
                   QString::fromUtf8(e.what()));
        m_running.reset();
        report.kind = SyncReport::Kind::storeFull;
        co_return report;
    }
    // The run ends here however it ends: a store failure thrown out of it
    // must not leave the sync buttons disabled until the next start.
    QPointer<SaleOutbox> self(this);
    struct RunEnds {
        QPointer<SaleOutbox> outbox;
        ~RunEnds() {
            if (!outbox)
                return;
            try {
                outbox->setRunning(std::nullopt);
            } catch (...) {
                // The store keeps saying that a run goes (a full disk):
                // holders made from now on are told it does not.
                outbox->m_running.reset();
                outbox->m_flagLeftInStore = true;
                Q_EMIT outbox->syncChanged();
            }
        }
    } runEnds{self};
    if (onStart)
        onStart();

    const bool offline = queue == InvoiceQueue::offline;
    const qsizetype n = qsizetype(content.invoices.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QueuedInvoice &entry = content.invoices[size_t(i)];
        Log::dev(QStringLiteral("--------------------Syncing %1 invoice of %2 invoices }--------------------")
                     .arg(i + 1)
                     .arg(n));
        // An entry that left the queue since the run read it (its copy in
        // the other queue was accepted meanwhile) is not sent again.
        if (!queues->contains(queue, entry.key)) {
            Log::dev(QStringLiteral("entry %1 left the %2 queue before its turn; not sent")
                         .arg(entry.key)
                         .arg(queueName(queue)));
            continue;
        }
        ++report.sent;
        QCoro::Task<Result<InvoiceEntity>> post = operations->createInvoice(entry.invoice);
        const Result<InvoiceEntity> result = co_await std::move(post);
        if (result.isRight()) {
            ++report.accepted;
            if (offline)
                Log::dev(QStringLiteral("sync %1 done ").arg(i + 1));
            Accepted accepted{queue, entry.key, entry.invoice};
            try {
                removeAccepted(*queues, accepted, ledger.get());
            } catch (const StoreFullError &e) {
                // Accepted, and still queued: remembered, so that the next
                // run removes it instead of sending it again.
                Log::error(QStringLiteral("sync of the %1 queue stopped: accepted entry %2 cannot be removed: %3")
                               .arg(queueName(queue))
                               .arg(entry.key)
                               .arg(QString::fromUtf8(e.what())));
                if (self)
                    self->m_acceptedToRemove.push_back(std::move(accepted));
                report.kind = SyncReport::Kind::storeFull;
                break;
            }
        } else if (offline) {
            try {
                queues->store().batch([&] {
                    if (!queues->containsEqual(InvoiceQueue::pending, entry.invoice))
                        queues->append(InvoiceQueue::pending, entry.invoice);
                    ledgerRoute(ledger.get(), entry.invoice, SaleRoute::queuedPending);
                });
            } catch (const StoreFullError &e) {
                // It stays in the offline queue: nothing is lost.
                Log::error(QStringLiteral("sync of the offline queue stopped: entry %1 does not fit in the pending "
                                          "queue: %2")
                               .arg(entry.key)
                               .arg(QString::fromUtf8(e.what())));
                report.kind = SyncReport::Kind::storeFull;
                break;
            }
        }
    }
    // Entries that do not decode are never touched: what is left beyond them
    // is what this run did not get accepted (or, stopped, did not send).
    report.readableLeft = std::max<qsizetype>(0, queues->size(queue) - report.unreadable);
    co_return report;
}

} // namespace tolvi
