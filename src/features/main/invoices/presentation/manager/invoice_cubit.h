// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/main/invoices/data/datasources/invoice_queue_cache.h"
#include "features/main/invoices/presentation/manager/invoice_state.h"

#include <QCoroTask>

#include <memory>
#include <vector>

namespace tolvi {

class CreateInvoiceUseCase;
class GetInvoiceListUseCase;

// Creates invoices (on the backend when the terminal is connected, else in
// the offline queue; a refused one goes to the pending queue), loads the
// three invoice lists and uploads either queue on request. A new holder is
// made for every screen that asks; the sync flags live in the store too, so
// a holder made during a run of another one knows the run is going.
class InvoiceCubit : public Cubit<InvoiceState> {
    Q_OBJECT
public:
    InvoiceCubit(std::shared_ptr<CreateInvoiceUseCase> createInvoiceUseCase,
                 std::shared_ptr<GetInvoiceListUseCase> getInvoiceListUseCase, QObject *parent = nullptr);

    // The selected tab of the invoices screen: 0 online, 1 offline, 2 pending.
    int currentIndex() const { return m_currentIndex; }
    bool loadingSyncOffline() const { return m_loadingSyncOffline; }
    bool loadingSyncPending() const { return m_loadingSyncPending; }

    // loading, then cacheSuccess(invoice) when offline (the invoice is in the
    // offline queue), creationSuccess(answered invoice), or error(failure)
    // with the invoice added to the pending queue (unless an equal one is
    // there). Online, the invoice is written to the journal of sales in
    // flight before it is posted and leaves it once accepted or queued.
    QCoro::Task<> createInvoice(InvoiceEntity invoice);
    // loading, then success(list): type 1 the offline queue, 2 the pending
    // queue (newest first), anything else the backend's list (or error).
    QCoro::Task<> getInvoiceList(int type);
    // Stores the index and emits invoiceTabChanged(index).
    void changeTab(int index);

    // Upload the given entries of the offline / pending queue, read just
    // before with InvoiceQueueCache::getCachedInvoices() /
    // getCachedPendingInvoices() (newest first). Notifications go through
    // the notifier in place. An accepted invoice leaves its queue, and an
    // equal entry of the other queue leaves with it.
    QCoro::Task<> syncOfflineInvoices(std::vector<QueuedInvoice> list);
    QCoro::Task<> syncPendingInvoices(std::vector<QueuedInvoice> list);

private:
    void _loadLoadingStates();
    QCoro::Task<> syncQueue(InvoiceQueue queue, std::vector<QueuedInvoice> list);

    std::shared_ptr<CreateInvoiceUseCase> m_createInvoiceUseCase;
    std::shared_ptr<GetInvoiceListUseCase> m_getInvoiceListUseCase;
    int m_currentIndex = 0;
    bool m_loadingSyncOffline = false;
    bool m_loadingSyncPending = false;
};

} // namespace tolvi
