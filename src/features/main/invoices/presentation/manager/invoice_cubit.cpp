// SPDX-License-Identifier: Apache-2.0
#include "features/main/invoices/presentation/manager/invoice_cubit.h"

#include "core/helpers/cache_helper.h"
#include "core/utils/app_locale.h"
#include "core/utils/logger.h"
#include "core/utils/notifier.h"
#include "features/main/invoices/domain/use_cases/get_invoice_list_use_case.h"
#include "generated/s.h"

#include <QPointer>

namespace tolvi {

namespace {

// Turns the answers of the outbox and the list use case into states and notices for the cashier. A
// sale goes to the outbox as a task, and its outcome becomes one state; a list comes from a local
// queue or from the backend; a synchronisation run reports through a start callback and a closing
// report. The two loading flags are first read from the store and then follow the outbox's signal.
// The cubit may be destroyed while a task is suspended, so the coroutines that use it afterwards
// check a QPointer first.
QString inLanguage(const char *english, const char *arabic) {
    return QString::fromUtf8(AppLocale::current() == Language::English ? english : arabic);
}

// Takes the title first, the reverse of defaultSnackBar; both are strings, so swapped arguments
// would still compile.
void notify(NotificationKind kind, const QString &title, const QString &description) {
    defaultSnackBar(description, title, Qt::black, kind);
}

// Serves both a missing connection and an empty queue, so the text names neither cause.
void notifyCannotStart() {
    notify(NotificationKind::Error, inLanguage("Error", "خطأ"),
           inLanguage("some thing went wrong, try again later", "حدث خطأ ما , حاول مرة أخرى لاحقًا"));
}

} // namespace

InvoiceCubit::InvoiceCubit(std::shared_ptr<SaleOutbox> outbox,
                           std::shared_ptr<GetInvoiceListUseCase> getInvoiceListUseCase, QObject *parent)
    : Cubit(QStringLiteral("InvoiceCubit"), InvoiceState::Initial{}, parent), m_outbox(std::move(outbox)),
      m_getInvoiceListUseCase(std::move(getInvoiceListUseCase)) {
    _loadLoadingStates();
    if (m_outbox)
        connect(m_outbox.get(), &SaleOutbox::syncChanged, this, &InvoiceCubit::followOutbox);
}

void InvoiceCubit::_loadLoadingStates() {
    const LocalStore &store = m_outbox->queues().store();
    // A missing value, or one that is not a bool, counts as false. A store error does too, so an
    // unreadable flag cannot make the constructor throw.
    const auto flag = [&store](const CacheKeys::Key &key) {
        try {
            const std::optional<StoredValue> value = store.value(key.str());
            return value && std::holds_alternative<bool>(*value) && std::get<bool>(*value);
        } catch (const StoreError &e) {
            Log::warning(key.str() + QStringLiteral(" unreadable, taken as false: ") + QString::fromUtf8(e.what()));
            return false;
        }
    };
    const std::optional<InvoiceQueue> running = m_outbox->runningSync();
    // A flag the outbox could not take back (a full disk) holds nothing up.
    const bool flags = !m_outbox->runFlagLeftInStore();
    // A run going on counts whatever the store says. With no run, a stored true and
    // runFlagLeftInStore() true, the result is false, because the stored flag is known to be
    // stale.
    m_loadingSyncOffline = running == InvoiceQueue::offline || (flags && flag(CacheKeys::loadingSyncOffline));
    m_loadingSyncPending = running == InvoiceQueue::pending || (flags && flag(CacheKeys::loadingSyncPending));
}

// Reads only the outbox, not the stored flags, so a stale flag taken at construction is gone after
// the first signal. When a run ends the empty optional equals neither queue, and both flags turn
// false.
void InvoiceCubit::followOutbox() {
    const std::optional<InvoiceQueue> running = m_outbox->runningSync();
    m_loadingSyncOffline = running == InvoiceQueue::offline;
    m_loadingSyncPending = running == InvoiceQueue::pending;
    Q_EMIT syncFlagsChanged();
}

QCoro::Task<> InvoiceCubit::createInvoice(Checkout::Sale sale) {
    emitState(InvoiceState::Loading{});
    // This copy lives in the coroutine frame and keeps the outbox alive until the sale is through,
    // even if the cubit and its own pointer go first.
    const std::shared_ptr<SaleOutbox> outbox = m_outbox;
    co_await run(outbox->submit(std::move(sale)));
}

QCoro::Task<> InvoiceCubit::createInvoice(InvoiceEntity invoice) {
    emitState(InvoiceState::Loading{});
    const std::shared_ptr<SaleOutbox> outbox = m_outbox;
    co_await run(outbox->submitInvoice(std::move(invoice)));
}

QCoro::Task<> InvoiceCubit::run(QCoro::Task<SubmitOutcome> submitting) {
    // The screen that owns this holder may close while the sale is on its
    // way: the outbox still brings the queues up to date, only the state
    // has nobody to go to.
    QPointer<InvoiceCubit> self(this);
    const SubmitOutcome outcome = co_await std::move(submitting);
    if (!self)
        co_return;
    switch (outcome.kind) {
    case SubmitOutcome::Kind::posted: emitState(InvoiceState::CreationSuccess{outcome.invoice}); break;
    case SubmitOutcome::Kind::queuedOffline: emitState(InvoiceState::CacheSuccess{outcome.invoice}); break;
    // An outcome that carries no failure still ends as an error state, with a default Failure.
    case SubmitOutcome::Kind::queuedPending: emitState(InvoiceState::Error{outcome.failure.value_or(Failure{})}); break;
    // This case and the next share one state, told apart by the last argument: false means nothing
    // of the sale is kept, true that it is still in the journal and will reach the pending queue
    // at the next start.
    case SubmitOutcome::Kind::notSaved:
        emitState(InvoiceState::NotSaved{outcome.invoice, outcome.failure, false});
        break;
    case SubmitOutcome::Kind::keptInFlight:
        emitState(InvoiceState::NotSaved{outcome.invoice, outcome.failure, true});
        break;
    }
}

// Type 1 lists the offline queue, type 2 the pending queue, and any other value asks the backend.
// The local branch never suspends, so its state is out before the call returns.
QCoro::Task<> InvoiceCubit::getInvoiceList(int type) {
    emitState(InvoiceState::Loading{});
    if (type == 1 || type == 2) {
        const InvoiceQueue queue = type == 1 ? InvoiceQueue::offline : InvoiceQueue::pending;
        QueueContent content = m_outbox->queues().read(queue);
        InvoiceState::Success success;
        success.invoiceList.reserve(content.invoices.size());
        success.entryKeys.reserve(content.invoices.size());
        for (QueuedInvoice &q : content.invoices) {
            // Accepted already, its removal waiting for room on the disk.
            if (m_outbox->acceptedLeftToRemove() > 0 && m_outbox->isAcceptedLeftToRemove(queue, q.key))
                continue;
            // The two lists run in parallel: entryKeys[i] belongs to invoiceList[i]. An entry is
            // therefore skipped before either push; of three entries with the second skipped, both
            // lists hold two.
            success.invoiceList.push_back(std::move(q.invoice));
            success.entryKeys.push_back(q.key);
        }
        success.unreadable = int(content.unreadable.size());
        emitState(std::move(success));
        co_return;
    }
    QPointer<InvoiceCubit> self(this);
    // Holds the use case, and through it the repository, while the request is under way, in case
    // the cubit is destroyed meanwhile.
    const std::shared_ptr<GetInvoiceListUseCase> useCase = m_getInvoiceListUseCase;
    QCoro::Task<Result<std::vector<InvoiceEntity>>> call = useCase->call();
    const Result<std::vector<InvoiceEntity>> result = co_await std::move(call);
    if (!self)
        co_return;
    // Invoices from the backend are in no local queue, so the state carries no entry keys and an
    // unreadable count of 0.
    if (result.isRight())
        emitState(InvoiceState::Success{result.rightValue(), {}, 0});
    else
        emitState(InvoiceState::Error{result.leftValue()});
}

void InvoiceCubit::changeTab(int index) {
    // Stored before the state goes out, so a listener that reads the index finds the new tab.
    m_currentIndex = index;
    emitState(InvoiceState::InvoiceTabChanged{index});
}

QCoro::Task<> InvoiceCubit::syncOfflineInvoices() {
    return syncQueue(InvoiceQueue::offline);
}

QCoro::Task<> InvoiceCubit::syncPendingInvoices() {
    return syncQueue(InvoiceQueue::pending);
}

QCoro::Task<> InvoiceCubit::syncQueue(InvoiceQueue queue) {
    const bool offline = queue == InvoiceQueue::offline;
    // A run goes on to its end when the screen that started it closes: the
    // holder's states are then left alone, the cashier still hears how it
    // ended.
    QPointer<InvoiceCubit> self(this);
    const std::shared_ptr<SaleOutbox> outbox = m_outbox;
    // The callback may use the cubit unchecked because the outbox calls it synchronously, before
    // the first post, while this method is still on the stack.
    QCoro::Task<SyncReport> running = outbox->sync(queue, [this, offline] {
        if (offline)
            emitState(InvoiceState::LoadingSyncAllInvoices{});
        else
            emitState(InvoiceState::LoadingSyncAllPendingInvoices{});
        notify(NotificationKind::Success, QStringLiteral("تم بدأ المزامنة"), QStringLiteral("من فضلك انتظر قليلا"));
    });
    const SyncReport report = co_await std::move(running);

    // A run that did not start has emitted no loading state, so those cases only notify and
    // return. Only a finished run goes on past the switch.
    switch (report.kind) {
    case SyncReport::Kind::anotherRunGoing:
        notify(NotificationKind::Information, currentS().notification(), currentS().invoicesSyncAlreadyRunning());
        co_return;
    case SyncReport::Kind::noConnection: notifyCannotStart(); co_return;
    case SyncReport::Kind::nothingToSend:
        // A queue holding only entries that do not decode gets its own warning with their number;
        // an empty one gets the general notice.
        if (report.unreadable > 0)
            notify(NotificationKind::Warning, currentS().notification(),
                   currentS().invoicesOnlyUnreadable().arg(report.unreadable));
        else
            notifyCannotStart();
        co_return;
    case SyncReport::Kind::finished: break;
    case SyncReport::Kind::storeFull:
        // Stopped by a full disk: the run that started ends as one that
        // left entries; one that did not start has no state.
        if (self && report.sent > 0)
            emitState(offline ? InvoiceState::Variant(InvoiceState::ErrorSyncAllInvoices{})
                              : InvoiceState::Variant(InvoiceState::ErrorSyncAllPendingInvoices{}));
        notify(NotificationKind::Error, currentS().diskFull(), currentS().invoicesSyncStoppedDiskFull());
        co_return;
    }

    // Judged by what is left, not by accepted against sent. Unreadable entries do not count: with
    // readableLeft 0 and unreadable 2 the run still ends as a success.
    const bool emptied = report.readableLeft == 0;
    if (self) {
        // The queue's readable content at the end: empty when it emptied.
        if (emptied && offline)
            emitState(InvoiceState::SuccessSyncAllInvoices{});
        else if (emptied)
            emitState(InvoiceState::SuccessSyncAllPendingInvoices{});
        else if (offline)
            emitState(InvoiceState::ErrorSyncAllInvoices{});
        else
            emitState(InvoiceState::ErrorSyncAllPendingInvoices{});
    }
    if (emptied)
        notify(NotificationKind::Success, QStringLiteral("تمت المزامنة بنجاح"), QString());
    else
        notify(NotificationKind::Warning, QStringLiteral("يوجد فواتير لم يتم مزمانتها"),
               QStringLiteral("حاول في وقت اخر"));
}

} // namespace tolvi
