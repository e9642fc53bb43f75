// SPDX-License-Identifier: Apache-2.0
#include "features/main/invoices/presentation/manager/invoice_cubit.h"

#include "core/service/connectivity.h"
#include "core/utils/app_locale.h"
#include "core/utils/logger.h"
#include "core/utils/notifier.h"
#include "features/main/invoices/domain/use_cases/create_invoice_use_case.h"
#include "features/main/invoices/domain/use_cases/get_invoice_list_use_case.h"

#include <QPointer>

namespace tolvi {

namespace {

QString inLanguage(const char *english, const char *arabic) {
    return QString::fromUtf8(AppLocale::current() == Language::English ? english : arabic);
}

void notify(NotificationKind kind, const QString &title, const QString &description) {
    defaultSnackBar(description, title, Qt::black, kind);
}

std::vector<InvoiceEntity> entitiesOf(std::vector<QueuedInvoice> queued) {
    std::vector<InvoiceEntity> out;
    out.reserve(queued.size());
    for (QueuedInvoice &q : queued)
        out.push_back(std::move(q.invoice));
    return out;
}

std::vector<InvoiceModel> modelsOf(const std::vector<QueuedInvoice> &queued) {
    std::vector<InvoiceModel> out;
    out.reserve(queued.size());
    for (const QueuedInvoice &q : queued)
        out.push_back(q.invoice);
    return out;
}

InvoiceQueue otherQueue(InvoiceQueue queue) {
    return queue == InvoiceQueue::offline ? InvoiceQueue::pending : InvoiceQueue::offline;
}

} // namespace

InvoiceCubit::InvoiceCubit(std::shared_ptr<CreateInvoiceUseCase> createInvoiceUseCase,
                           std::shared_ptr<GetInvoiceListUseCase> getInvoiceListUseCase, QObject *parent)
    : Cubit(QStringLiteral("InvoiceCubit"), InvoiceState::Initial{}, parent),
      m_createInvoiceUseCase(std::move(createInvoiceUseCase)),
      m_getInvoiceListUseCase(std::move(getInvoiceListUseCase)) {
    _loadLoadingStates();
}

void InvoiceCubit::_loadLoadingStates() {
    m_loadingSyncOffline = CacheHelper::getLoadingSyncOffline();
    m_loadingSyncPending = CacheHelper::getLoadingSyncPending();
}

QCoro::Task<> InvoiceCubit::createInvoice(InvoiceEntity invoice) {
    emitState(InvoiceState::Loading{});
    if (!Connectivity::instance().isOnline()) {
        InvoiceQueueCache::cacheInvoice(invoice);
        emitState(InvoiceState::CacheSuccess{std::move(invoice)});
        co_return;
    }
    // The screen that owns this holder may close while the sale is on its
    // way: the queues are still brought up to date then, only the states
    // have nobody to go to.
    QPointer<InvoiceCubit> self(this);
    const QString journaled = InvoiceQueueCache::journalInFlight(invoice);
    const std::shared_ptr<CreateInvoiceUseCase> useCase = m_createInvoiceUseCase;
    QCoro::Task<Result<InvoiceEntity>> call = useCase->call(invoice);
    const Result<InvoiceEntity> result = co_await std::move(call);
    if (result.isRight()) {
        InvoiceQueueCache::clearInFlight(journaled);
        if (self)
            emitState(InvoiceState::CreationSuccess{result.rightValue()});
        co_return;
    }
    if (!InvoiceQueueCache::containsEqual(InvoiceQueue::pending, invoice))
        InvoiceQueueCache::cachePendingInvoice(invoice);
    InvoiceQueueCache::clearInFlight(journaled);
    if (self)
        emitState(InvoiceState::Error{result.leftValue()});
}

QCoro::Task<> InvoiceCubit::getInvoiceList(int type) {
    emitState(InvoiceState::Loading{});
    if (type == 1) {
        emitState(InvoiceState::Success{entitiesOf(InvoiceQueueCache::getCachedInvoices())});
        co_return;
    }
    if (type == 2) {
        emitState(InvoiceState::Success{entitiesOf(InvoiceQueueCache::getCachedPendingInvoices())});
        co_return;
    }
    QPointer<InvoiceCubit> self(this);
    const std::shared_ptr<GetInvoiceListUseCase> useCase = m_getInvoiceListUseCase;
    QCoro::Task<Result<std::vector<InvoiceEntity>>> call = useCase->call();
    const Result<std::vector<InvoiceEntity>> result = co_await std::move(call);
    if (!self)
        co_return;
    if (result.isRight())
        emitState(InvoiceState::Success{result.rightValue()});
    else
        emitState(InvoiceState::Error{result.leftValue()});
}

void InvoiceCubit::changeTab(int index) {
    m_currentIndex = index;
    emitState(InvoiceState::InvoiceTabChanged{index});
}

QCoro::Task<> InvoiceCubit::syncOfflineInvoices(std::vector<QueuedInvoice> list) {
    return syncQueue(InvoiceQueue::offline, std::move(list));
}

QCoro::Task<> InvoiceCubit::syncPendingInvoices(std::vector<QueuedInvoice> list) {
    return syncQueue(InvoiceQueue::pending, std::move(list));
}

QCoro::Task<> InvoiceCubit::syncQueue(InvoiceQueue queue, std::vector<QueuedInvoice> list) {
    const bool offline = queue == InvoiceQueue::offline;
    if (!Connectivity::instance().isOnline() || list.empty()) {
        notify(NotificationKind::Error, inLanguage("Error", "خطأ"),
               inLanguage("some thing went wrong, try again later", "حدث خطأ ما , حاول مرة أخرى لاحقًا"));
        co_return;
    }
    if (offline)
        emitState(InvoiceState::LoadingSyncAllInvoices{});
    else
        emitState(InvoiceState::LoadingSyncAllPendingInvoices{});
    notify(NotificationKind::Success, QStringLiteral("تم بدأ المزامنة"), QStringLiteral("من فضلك انتظر قليلا"));

    // A run goes on to its end when the screen that started it closes: the
    // holder's own flags and states are then left alone.
    QPointer<InvoiceCubit> self(this);
    const std::shared_ptr<CreateInvoiceUseCase> useCase = m_createInvoiceUseCase;
    auto setFlag = [self, offline](bool value) {
        if (offline) {
            if (self)
                self->m_loadingSyncOffline = value;
            CacheHelper::setLoadingSyncOffline(value);
        } else {
            if (self)
                self->m_loadingSyncPending = value;
            CacheHelper::setLoadingSyncPending(value);
        }
    };
    setFlag(true);
    // The flag goes down however the run ends: a store failure thrown out of
    // the run must not leave the sync button disabled until the next start.
    struct FlagDown {
        std::function<void(bool)> set;
        ~FlagDown() {
            try {
                set(false);
            } catch (...) {
            }
        }
    } flagDown{setFlag};

    const qsizetype n = qsizetype(list.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QueuedInvoice &entry = list[size_t(i)];
        Log::dev(QStringLiteral("--------------------Syncing %1 invoice of %2 invoices }--------------------")
                     .arg(i + 1)
                     .arg(n));
        QCoro::Task<Result<InvoiceEntity>> call = useCase->call(entry.invoice);
        const Result<InvoiceEntity> result = co_await std::move(call);
        if (result.isRight()) {
            if (offline)
                Log::dev(QStringLiteral("sync %1 done ").arg(i + 1));
            InvoiceQueueCache::remove(queue, entry);
            // A failed offline upload left a copy in the pending queue (or
            // the other way round): uploading that too would record the
            // sale twice.
            InvoiceQueueCache::removeEqual(otherQueue(queue), entry.invoice);
        } else if (offline && !InvoiceQueueCache::containsEqual(InvoiceQueue::pending, entry.invoice)) {
            InvoiceQueueCache::cachePendingInvoice(entry.invoice);
        }
    }

    const bool emptied = InvoiceQueueCache::size(queue) == 0;
    // The holder may have gone with its screen; the cashier still hears how
    // the run ended.
    if (self) {
        if (emptied) {
            std::vector<InvoiceModel> content = modelsOf(InvoiceQueueCache::read(queue));
            if (offline)
                emitState(InvoiceState::SuccessSyncAllInvoices{std::move(content)});
            else
                emitState(InvoiceState::SuccessSyncAllPendingInvoices{std::move(content)});
        } else if (offline) {
            emitState(InvoiceState::ErrorSyncAllInvoices{});
        } else {
            emitState(InvoiceState::ErrorSyncAllPendingInvoices{});
        }
    }
    if (emptied)
        notify(NotificationKind::Success, QStringLiteral("تمت المزامنة بنجاح"), QString());
    else
        notify(NotificationKind::Warning, QStringLiteral("يوجد فواتير لم يتم مزمانتها"),
               QStringLiteral("حاول في وقت اخر"));
}

} // namespace tolvi
