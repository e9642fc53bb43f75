// SPDX-License-Identifier: Apache-2.0
#include "features/invoice_details/domain/offline_invoice_operations.h"

#include "core/helpers/app_vars.h"
#include "core/utils/date_format.h"
#include "core/utils/logger.h"
#include "features/invoice_details/domain/e_invoice_qr.h"
#include "features/invoice_details/domain/number_texts.h"

namespace tolvi {

// Works out the totals and QR content of a terminal sale from its lines and discount percentage,
// and rebuilds the receipt record of a queued sale. The totals build on one another, from the line
// sum through the discount to the tax, and are computed afresh from the lines on each call,
// without rounding. qrCodeContent feeds a record's time stamp, lines and discount to
// getQrCodeContent, which passes the finished values to EInvoiceQr.
double OfflineInvoiceOperations::getTotalQuantity(const Lines &lines) {
    double total = 0;
    for (const OfflineInvoiceProductEntity &line : lines)
        total += double(line.quantity);
    return total;
}

double OfflineInvoiceOperations::getTotalAmount(const Lines &lines) {
    double total = 0;
    for (const OfflineInvoiceProductEntity &line : lines)
        total += line.unitPrice.toDouble() * double(line.quantity);
    return total;
}

double OfflineInvoiceOperations::getTotalDiscount(const Lines &lines, double discountPercentage) {
    return getTotalAmount(lines) * (discountPercentage / 100);
}

double OfflineInvoiceOperations::getTotalAfterDiscount(const Lines &lines, double discountPercentage) {
    return getTotalAmount(lines) - getTotalDiscount(lines, discountPercentage);
}

double OfflineInvoiceOperations::totalTax(const Lines &lines, double discountPercentage) {
    // Lines worth 100 with a 10 per cent discount leave 90, so the tax is 13.5 and getGrandTotal
    // gives 103.5.
    const double tax = (getTotalAfterDiscount(lines, discountPercentage) * vatPercent) / 100;
    Log::info(QStringLiteral("Offline Tax: ") + NumberTexts::plain(tax));
    return tax;
}

double OfflineInvoiceOperations::getGrandTotal(const Lines &lines, double discountPercentage) {
    return getTotalAfterDiscount(lines, discountPercentage) + totalTax(lines, discountPercentage);
}

QString OfflineInvoiceOperations::getQrCodeContent(const QString &timeStamp, const Lines &lines,
                                                   double discountPercentage) {
    const std::optional<PosData> &pos = AppVars::posData;
    // The order is that of QR tags 1 to 5. Building it logs the tax line twice, once inside
    // getGrandTotal and once for the tax itself.
    return EInvoiceQr::content({pos ? pos->companyName : std::nullopt, pos ? pos->taxNumber : std::nullopt, timeStamp,
                                NumberTexts::plain(getGrandTotal(lines, discountPercentage)),
                                NumberTexts::plain(totalTax(lines, discountPercentage))});
}

QString OfflineInvoiceOperations::qrTimeStamp(const OfflineInvoiceEntity &invoice) {
    if (!invoice.saleTime)
        return invoice.date;
    // Converted to local time before formatting, because the pattern carries no zone to tell a
    // reader otherwise.
    return invoice.saleTime->toLocal().toQDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QString OfflineInvoiceOperations::qrCodeContent(const OfflineInvoiceEntity &invoice) {
    return getQrCodeContent(qrTimeStamp(invoice), invoice.products, invoice.discountPercentage);
}

OfflineInvoiceEntity OfflineInvoiceOperations::receiptOf(const InvoiceEntity &invoice, const DateTime &now) {
    OfflineInvoiceEntity out;
    for (const ListInvoiceDetailsVmEntity &line :
         invoice.listInvoiceDetailsVm.value_or(std::vector<ListInvoiceDetailsVmEntity>{})) {
        OfflineInvoiceProductEntity p;
        p.productId = line.productId;
        p.productName = line.productName;
        p.taxId = line.taxId;
        // A missing price becomes zero, so the line stays on the receipt but adds nothing to the
        // totals.
        p.unitPrice = line.price.value_or(Number(0));
        p.salePrice = p.unitPrice;
        p.quantity = line.quantity ? int(line.quantity->toDouble()) : 0;
        std::vector<OfflineSpecificationDetailEntity> details;
        for (const InvoiceProductSpecsEntity &o :
             line.productSpecifications.value_or(std::vector<InvoiceProductSpecsEntity>{})) {
            OfflineSpecificationDetailEntity d;
            d.id = o.specificationDetailId;
            d.name = o.name;
            d.price = o.price;
            details.push_back(std::move(d));
        }
        // A line's chosen options go together into a single entry; a line without options gets
        // none.
        if (!details.empty())
            p.specs.push_back({std::move(details), 1});
        out.products.push_back(std::move(p));
    }
    // Only the first payment decides. No payments, or a first one without an id, gives Card.
    const bool cash = invoice.listPayment && !invoice.listPayment->empty() &&
                      invoice.listPayment->front().paymentMethodId == Number(1);
    out.paymentMethod = cash ? QStringLiteral("Cash") : QStringLiteral("Card");
    out.discountPercentage = invoice.dicountPrecentage ? invoice.dicountPrecentage->toDouble() : 0.0;
    // Set on every path, so the next line can dereference it and qrTimeStamp uses the moment
    // rather than the day text.
    out.saleTime = invoice.invoiceDate.value_or(now);
    out.date = DateExtensions::stringFormat(out.saleTime->toQDateTime(), DateFormatType::hyphenatedDate);
    return out;
}

} // namespace tolvi
