// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/date_time.h"
#include "features/main/invoices/domain/entities/invoice_entity.h"
#include "features/payment/domain/entities/offline_invoice_entity.h"

#include <QString>

#include <vector>

namespace tolvi {

// The totals of a receipt of a sale made on this terminal, in double
// precision. L is the receipt's lines, p its discount in percent. VAT is the
// fixed 15 per cent, applied once to the discounted total, not line by line.
class OfflineInvoiceOperations {
public:
    using Lines = std::vector<OfflineInvoiceProductEntity>;

    static constexpr double vatPercent = 15.0;

    // Sum of the quantities.
    static double getTotalQuantity(const Lines &lines);
    // Sum of unitPrice x quantity, line by line in list order.
    static double getTotalAmount(const Lines &lines);
    // getTotalAmount x (p / 100).
    static double getTotalDiscount(const Lines &lines, double discountPercentage);
    // getTotalAmount - getTotalDiscount.
    static double getTotalAfterDiscount(const Lines &lines, double discountPercentage);
    // (getTotalAfterDiscount x 15) / 100; writes the information line
    // "Offline Tax: " and the result.
    static double totalTax(const Lines &lines, double discountPercentage);
    // getTotalAfterDiscount + totalTax.
    static double getGrandTotal(const Lines &lines, double discountPercentage);

    // The e-invoice QR content of the sale: the company name and tax number
    // of the signed-in point of sale (AppVars::posData; null when absent),
    // `timeStamp` as given, getGrandTotal and totalTax in their plain form.
    static QString getQrCodeContent(const QString &timeStamp, const Lines &lines, double discountPercentage);

    // The time stamp a receipt's QR carries: the local date and time of the
    // sale, yyyy-MM-ddTHH:mm:ss, which e-invoice readers expect. A record
    // without the moment of sale gives its day text.
    static QString qrTimeStamp(const OfflineInvoiceEntity &invoice);
    // getQrCodeContent of the receipt record.
    static QString qrCodeContent(const OfflineInvoiceEntity &invoice);

    // The receipt record of a sale made here, rebuilt from its queued
    // invoice: its lines ("Price" as the unit price, "Quantity"), "Cash" or
    // "Card", its discount and its moment ("InvoiceDate", else `now`). Its QR
    // content is the one the sale's receipt carried.
    static OfflineInvoiceEntity receiptOf(const InvoiceEntity &invoice, const DateTime &now);
};

} // namespace tolvi
