// SPDX-License-Identifier: Apache-2.0
#include "features/main/invoices/data/sale_outbox.h"

#include "core/helpers/cache_helper.h"
#include "core/service/session.h"
#include "core/utils/log_categories.h"
#include "core/utils/logger.h"
#include "features/main/invoices/domain/repositories/invoice_repo.h"

#include <QPointer>

namespace tolvi {

namespace {

InvoiceQueue otherQueue(InvoiceQueue queue) {
    return queue == InvoiceQueue::offline ? InvoiceQueue::pending : InvoiceQueue::offline;
}

QString queueName(InvoiceQueue queue) {
    return queue == InvoiceQueue::offline ? QStringLiteral("offline") : QStringLiteral("pending");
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

QCoro::Task<SubmitOutcome> SaleOutbox::submit(Checkout::Sale sale) {
    // The number first, written durably: no two sales carry the same one.
    sale.offlineNo = m_queues->takeOfflineNo();
    sale.pos = m_session ? m_session->posData() : std::nullopt;
    const InvoiceModel invoice = Checkout::invoice(sale);
    Log::dev(QStringLiteral(" invoice before create ") + dumpJson(invoice.toJson()));
    co_return co_await submitInvoice(invoice);
}

QCoro::Task<SubmitOutcome> SaleOutbox::submitInvoice(InvoiceEntity invoice) {
    SubmitOutcome outcome;
    if (!m_isOnline || !m_isOnline()) {
        outcome.kind = SubmitOutcome::Kind::queuedOffline;
        outcome.entryKey = m_queues->append(InvoiceQueue::offline, invoice);
        outcome.invoice = std::move(invoice);
        co_return outcome;
    }
    // Written before it is posted: a crash or a power cut while the post is
    // out leaves it in the journal, which the next start moves to the
    // pending queue.
    const std::shared_ptr<InvoiceQueueCache> queues = m_queues;
    const std::shared_ptr<InvoiceRepo> operations = m_operations;
    const QueueEntryKey journalled = queues->journalInFlight(invoice);
    QCoro::Task<Result<InvoiceEntity>> post = operations->createInvoice(invoice);
    const Result<InvoiceEntity> result = co_await std::move(post);
    if (result.isRight()) {
        queues->clearInFlight(journalled);
        outcome.kind = SubmitOutcome::Kind::posted;
        outcome.invoice = result.rightValue();
        co_return outcome;
    }
    outcome.kind = SubmitOutcome::Kind::queuedPending;
    outcome.failure = result.leftValue();
    if (!queues->containsEqual(InvoiceQueue::pending, invoice))
        outcome.entryKey = queues->append(InvoiceQueue::pending, invoice);
    queues->clearInFlight(journalled);
    outcome.invoice = std::move(invoice);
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

    setRunning(queue);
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
                outbox->m_running.reset();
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
            queues->remove(queue, entry.key);
            // A failed upload left a copy in the other queue: sending that
            // too would record the sale twice.
            queues->removeEqual(otherQueue(queue), entry.invoice);
        } else if (offline && !queues->containsEqual(InvoiceQueue::pending, entry.invoice)) {
            queues->append(InvoiceQueue::pending, entry.invoice);
        }
    }
    // Entries that do not decode are never touched: what is left beyond them
    // is what this run did not get accepted.
    report.readableLeft = std::max<qsizetype>(0, queues->size(queue) - report.unreadable);
    report.kind = SyncReport::Kind::finished;
    co_return report;
}

} // namespace tolvi
