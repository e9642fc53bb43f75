// SPDX-License-Identifier: Apache-2.0
#include "features/invoice_details/domain/offline_invoice_operations.h"

#include "core/utils/app_vars.h"
#include "core/utils/logger.h"
#include "features/invoice_details/domain/e_invoice_qr.h"
#include "features/invoice_details/domain/number_texts.h"

namespace tolvi {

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
    return EInvoiceQr::content({pos ? pos->companyName : std::nullopt, pos ? pos->taxNumber : std::nullopt, timeStamp,
                                NumberTexts::plain(getGrandTotal(lines, discountPercentage)),
                                NumberTexts::plain(totalTax(lines, discountPercentage))});
}

QString OfflineInvoiceOperations::qrTimeStamp(const OfflineInvoiceEntity &invoice) {
    if (!invoice.saleTime)
        return invoice.date;
    return invoice.saleTime->toLocal().toQDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QString OfflineInvoiceOperations::qrCodeContent(const OfflineInvoiceEntity &invoice) {
    return getQrCodeContent(qrTimeStamp(invoice), invoice.products, invoice.discountPercentage);
}

} // namespace tolvi
