// SPDX-License-Identifier: Apache-2.0
#include "features/invoice_details/presentation/manager/invoice_details_cubit.h"

#include "core/resources/api/data_source.h"
#include "core/shared/json/json.h"
#include "core/utils/app_locale.h"
#include "core/utils/logger.h"
#include "features/invoice_details/domain/a4_invoice.h"
#include "features/invoice_details/domain/e_invoice_qr.h"
#include "features/invoice_details/domain/offline_invoice_operations.h"
#include "features/invoice_details/domain/use_cases/get_invoice_details_use_case.h"
#include "features/main/invoices/data/datasources/invoice_queue_cache.h"
#include "generated/s.h"

#include <QPointer>

namespace tolvi {

namespace {

// Turns one request into a Loading state followed by Success or Error. A queue source is answered
// from the local store, whose invoice is reshaped field by field into the record type the backend
// returns, so one screen can draw both; any other source awaits the use case. The queue road also
// keeps the QR content for listeners to read once Success arrives. The number helpers keep a
// missing value missing instead of turning it into zero.
std::optional<Number> asReal(const std::optional<Number> &n) {
    if (!n)
        return std::nullopt;
    return Number(n->toDouble());
}

std::optional<double> asDouble(const std::optional<Number> &n) {
    if (!n)
        return std::nullopt;
    return n->toDouble();
}

} // namespace

InvoiceDetailsCubit::InvoiceDetailsCubit(std::shared_ptr<GetInvoiceDetailsUseCase> useCase,
                                         std::shared_ptr<InvoiceQueueCache> queues, QObject *parent)
    : Cubit(QStringLiteral("InvoiceDetailsCubit"), InvoiceDetailsStates::Initial{}, parent),
      m_useCase(std::move(useCase)), m_queues(std::move(queues)) {}

// Copies what the queue entry has and leaves the rest unset, the company fields and order number
// among them, so a reader of the record must cope with their absence.
InvoiceDetailsEntity InvoiceDetailsCubit::fromQueuedInvoice(const InvoiceEntity &invoice, bool withDiscount,
                                                            const DateTime &now) {
    InvoiceDetailsEntity out;
    out.totalTax = asDouble(invoice.totalTax);
    out.totaBeforeDiscountAndTax = invoice.totalPay;
    // Rebuilt from a double by asReal, unlike the total above it, which is copied as it stands.
    out.totalAfterDiscountAndTax = asReal(invoice.totalIncludeTax);
    out.orderDate = invoice.invoiceDate.value_or(now);

    std::vector<OrderDetailsVmEntity> lines;
    // An absent list is read as an empty one, so orderDetailsVm is set even for an invoice without
    // lines.
    for (const ListInvoiceDetailsVmEntity &l :
         invoice.listInvoiceDetailsVm.value_or(std::vector<ListInvoiceDetailsVmEntity>{})) {
        OrderDetailsVmEntity line;
        line.productId = l.productId;
        line.productName = l.productName.value_or(QString());
        line.taxId = l.taxId;
        line.productPrice = l.price;
        line.quantity = l.quantity;
        std::vector<SpecificationsEntity> specs;
        for (const InvoiceProductSpecsEntity &s :
             l.productSpecifications.value_or(std::vector<InvoiceProductSpecsEntity>{})) {
            SpecificationsEntity spec;
            spec.name = s.name;
            spec.price = s.price;
            specs.push_back(spec);
        }
        line.specifications = std::move(specs);
        lines.push_back(std::move(line));
    }
    out.orderDetailsVm = std::move(lines);

    std::vector<PaymentListEntity> payments;
    for (const ListPaymentEntity &p : invoice.listPayment.value_or(std::vector<ListPaymentEntity>{})) {
        PaymentListEntity payment;
        payment.paymentMethodId = p.paymentMethodId;
        payment.paymentMethodName = p.paymentMethodName;
        payment.customerId = p.customerId;
        payment.pointOfSaleIdId = p.pointOfSaleIdId;
        payment.paymentAmount = asDouble(p.paymentAmount);
        payments.push_back(payment);
    }
    out.paymentList = std::move(payments);

    // Without the flag the field stays unset, which differs from a discount of 0.
    if (withDiscount)
        out.totalDiscountAmount = asReal(invoice.discount);
    return out;
}

QCoro::Task<> InvoiceDetailsCubit::getInvoiceDetails(InvoiceDetailsEntity request, int source) {
    Log::dev(QStringLiteral("message : = ") + QString::number(source));
    emitState(InvoiceDetailsStates::Loading{});

    // No co_await lies on this road, so a queued invoice is answered within the call itself.
    if (source == -1 || source == -2) {
        const bool offline = source == -2;
        // A request without an id looks up key 0; a missing queue cache gives the same "not in
        // queue" error as a missing entry.
        const QueueEntryKey key = request.id ? request.id->toInteger() : 0;
        const std::optional<QueuedInvoice> queued =
            m_queues ? m_queues->find(offline ? InvoiceQueue::offline : InvoiceQueue::pending, key) : std::nullopt;
        if (!queued) {
            // Sent (and so removed) since its list was shown.
            Log::dev(QStringLiteral("invoice details: entry %1 is no longer in the %2 queue")
                         .arg(key)
                         .arg(offline ? QStringLiteral("offline") : QStringLiteral("pending")));
            emitState(
                InvoiceDetailsStates::Error{Failure{ResponseCode::cacheError, currentS().invoiceDetailsNotInQueue()}});
            co_return;
        }
        const InvoiceEntity &invoice = queued->invoice;
        if (offline)
            Log::dev(QStringLiteral(" one = ") + dumpJson(InvoiceModel(invoice).toJson()));
        // Read once, so the receipt behind the QR and the record shown are given the same moment.
        const DateTime now = DateTime::now();
        // Set before Success is emitted, because InvoiceDetailsView reads queuedQrContent() while
        // it handles that state.
        m_queuedQr = OfflineInvoiceOperations::qrCodeContent(OfflineInvoiceOperations::receiptOf(invoice, now));
        emitState(InvoiceDetailsStates::Success{fromQueuedInvoice(invoice, offline, now)});
        co_return;
    }

    // The cubit belongs to its screen and may be destroyed during the wait, so self must be tested
    // before any member is touched again.
    QPointer<InvoiceDetailsCubit> self(this);
    // A copy in the coroutine frame keeps the use case alive until the answer comes, even when the
    // cubit and its own pointer are gone.
    const auto useCase = m_useCase;
    QCoro::Task<Result<InvoiceDetailsEntity>> call = useCase->getInvoiceDetails(std::move(request));
    const Result<InvoiceDetailsEntity> result = co_await std::move(call);
    if (!self)
        co_return; // the screen closed before the answer
    if (result.isLeft())
        emitState(InvoiceDetailsStates::Error{result.leftValue()});
    else
        emitState(InvoiceDetailsStates::Success{result.rightValue()});
}

QString InvoiceDetailsCubit::getQrCodeContent(const BarcodeDataEntity &barcodeData) const {
    return EInvoiceQr::fromBarcodeData(barcodeData);
}

// The prepared value is either a page or a problem; the problem is dropped here and shows as an
// empty array.
QByteArray InvoiceDetailsCubit::createA4PDF(const InvoiceDetailsEntity &details) const {
    const auto prepared = A4Invoice::prepare(details, AppLocale::current());
    if (const auto *page = std::get_if<A4Invoice::Page>(&prepared))
        return A4Invoice::pdf(*page);
    return {};
}

} // namespace tolvi
