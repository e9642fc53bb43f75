// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/invoice_details/presentation/manager/invoice_details_states.h"
#include "features/main/invoices/domain/entities/invoice_entity.h"

#include <QCoroTask>

#include <memory>

namespace tolvi {

class GetInvoiceDetailsUseCase;
class InvoiceQueueCache;

// Fetches the details of a backend invoice, or rebuilds them from an entry
// of the offline or pending queue; builds the e-invoice QR content of a
// backend invoice, and of a queued one as the terminal made it. A new holder
// is made for every screen that asks.
class InvoiceDetailsCubit : public Cubit<InvoiceDetailsStates> {
    Q_OBJECT
public:
    InvoiceDetailsCubit(std::shared_ptr<GetInvoiceDetailsUseCase> useCase, std::shared_ptr<InvoiceQueueCache> queues,
                        QObject *parent = nullptr);

    // loading, then success(details) or error(failure). `request` holds only
    // "Id"; `source` is InvoiceDetailsArgs' source: -1 the pending queue, -2
    // the offline queue (then "Id" is the entry's key in the store, as its
    // row carries it), anything else the backend. An entry that left the
    // queue is an error, not an endless wait.
    QCoro::Task<> getInvoiceDetails(InvoiceDetailsEntity request, int source);

    // The e-invoice QR content of a backend invoice. No state change.
    QString getQrCodeContent(const BarcodeDataEntity &barcodeData) const;
    // The e-invoice QR content of the queued invoice last rebuilt: the one
    // its receipt carried when the sale was made here (the terminal's
    // company, the sale's own moment, its totals); empty before.
    const QString &queuedQrContent() const { return m_queuedQr; }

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
    std::shared_ptr<InvoiceQueueCache> m_queues;
    QString m_queuedQr;
};

} // namespace tolvi
