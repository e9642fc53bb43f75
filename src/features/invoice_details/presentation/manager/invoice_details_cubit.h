// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/invoice_details/presentation/manager/invoice_details_states.h"
#include "features/main/invoices/domain/entities/invoice_entity.h"

#include <QCoroTask>

#include <memory>

namespace tolvi {

class GetInvoiceDetailsUseCase;

// Fetches the details of a backend invoice, or rebuilds them from an entry
// of the offline or pending queue; builds the e-invoice QR content of a
// backend invoice. A new holder is made for every screen that asks.
class InvoiceDetailsCubit : public Cubit<InvoiceDetailsStates> {
    Q_OBJECT
public:
    explicit InvoiceDetailsCubit(std::shared_ptr<GetInvoiceDetailsUseCase> useCase, QObject *parent = nullptr);

    // loading, then success(details) or error(failure). `request` holds only
    // "Id"; `source` is InvoiceDetailsArgs' source: -1 the pending queue, -2
    // the offline queue (then "Id" is the position in the queue's list as
    // shown, newest first from 0), anything else the backend. A position the
    // queue no longer has is an error, not an endless wait.
    QCoro::Task<> getInvoiceDetails(InvoiceDetailsEntity request, int source);

    // The e-invoice QR content of a backend invoice. No state change.
    QString getQrCodeContent(const BarcodeDataEntity &barcodeData) const;

    // The A4 invoice of a backend record as PDF bytes, labelled in the
    // interface language; empty when it cannot be made (A4Invoice::prepare
    // tells why: a record rebuilt from a queue lacks its amounts).
    QByteArray createA4PDF(const InvoiceDetailsEntity &details) const;

    // The record shown for a queued invoice. `withDiscount`: the offline
    // queue's records carry the discount, the pending queue's do not. An
    // invoice without a date takes `now`.
    static InvoiceDetailsEntity fromQueuedInvoice(const InvoiceEntity &invoice, bool withDiscount, const DateTime &now);

private:
    std::shared_ptr<GetInvoiceDetailsUseCase> m_useCase;
};

} // namespace tolvi
