// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/main/invoices/data/sale_outbox.h"
#include "features/main/invoices/presentation/manager/invoice_state.h"

#include <QCoroTask>

#include <memory>

namespace tolvi {

class GetInvoiceListUseCase;

// The invoices' state holder: hands sales and synchronisation runs to the
// terminal's outbox (SaleOutbox) and turns their outcomes into states and
// notifications; loads the three invoice lists. A new holder is made for
// every screen that asks; the outbox is shared, so every holder knows of a
// run another one started.
class InvoiceCubit : public Cubit<InvoiceState> {
    Q_OBJECT
public:
    InvoiceCubit(std::shared_ptr<SaleOutbox> outbox, std::shared_ptr<GetInvoiceListUseCase> getInvoiceListUseCase,
                 QObject *parent = nullptr);

    // The selected tab of the invoices screen: 0 online, 1 offline, 2 pending.
    int currentIndex() const { return m_currentIndex; }
    // A run of the offline / pending queue is going (this holder's or
    // another's; read from the store when the holder is made, then followed).
    bool loadingSyncOffline() const { return m_loadingSyncOffline; }
    bool loadingSyncPending() const { return m_loadingSyncPending; }
    // One run at a time across both queues: while either goes, neither
    // queue's run can start.
    bool syncRunning() const { return m_loadingSyncOffline || m_loadingSyncPending; }

    // A confirmed sale: loading, then creationSuccess(answered invoice),
    // cacheSuccess(invoice) when it went to the offline queue, or
    // error(failure) with the invoice in the pending queue.
    QCoro::Task<> createInvoice(Checkout::Sale sale);
    // The same for an invoice already built.
    QCoro::Task<> createInvoice(InvoiceEntity invoice);
    // loading, then success(list): type 1 the offline queue, 2 the pending
    // queue (newest first, with the entries' keys and the count of entries
    // that do not decode), anything else the backend's list (or error).
    QCoro::Task<> getInvoiceList(int type);
    // Stores the index and emits invoiceTabChanged(index).
    void changeTab(int index);

    // Upload the offline / pending queue. Notifications go through the
    // notifier in place.
    QCoro::Task<> syncOfflineInvoices();
    QCoro::Task<> syncPendingInvoices();

Q_SIGNALS:
    // loadingSyncOffline or loadingSyncPending changed.
    void syncFlagsChanged();

private:
    void _loadLoadingStates();
    void followOutbox();
    QCoro::Task<> syncQueue(InvoiceQueue queue);
    QCoro::Task<> run(QCoro::Task<SubmitOutcome> submitting);

    std::shared_ptr<SaleOutbox> m_outbox;
    std::shared_ptr<GetInvoiceListUseCase> m_getInvoiceListUseCase;
    int m_currentIndex = 0;
    bool m_loadingSyncOffline = false;
    bool m_loadingSyncPending = false;
};

} // namespace tolvi
