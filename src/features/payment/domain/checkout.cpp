// SPDX-License-Identifier: Apache-2.0
#include "features/payment/domain/checkout.h"

#include "core/utils/date_format.h"

#include <cmath>

namespace tolvi::Checkout {

std::optional<double> maxDiscount(const std::optional<PosData> &pos) {
    if (!pos || !pos->salesPeremtion || !pos->salesPeremtion->discountTotal)
        return std::nullopt;
    return pos->salesPeremtion->discountTotal->toDouble();
}

Summary summary(const Number &s, double d) {
    Summary out;
    out.total = s.toDouble();
    out.discount = out.total * (d / 100);
    out.totalAfterDiscount = out.total - out.total * (d / 100);
    out.tax = out.totalAfterDiscount * vatRate;
    out.totalWithTax = out.totalAfterDiscount + out.totalAfterDiscount * vatRate;
    return out;
}

QString twoDecimals(double amount) {
    // -0.00 reads oddly on a bill.
    QString text = QString::number(amount, 'f', 2);
    if (text == QLatin1String("-0.00"))
        text = QStringLiteral("0.00");
    return text;
}

std::optional<double> readAmount(const QString &text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

std::optional<double> discountFromAmount(const QString &text, const Number &s, const std::optional<double> &m) {
    if (!m)
        return std::nullopt;
    const double total = s.toDouble();
    const double highest = total * (*m / 100);
    if (text.isEmpty())
        return highest > 0 ? std::optional<double>(0.0) : std::nullopt;
    const std::optional<double> a = readAmount(text);
    if (!a || !(*a < highest))
        return std::nullopt;
    return *a / total * 100;
}

TargetOutcome discountFromTarget(const QString &text, const Number &s, const std::optional<double> &m) {
    if (text.isEmpty() || !m)
        return {};
    const std::optional<double> c = readAmount(text);
    if (!c)
        return {};
    const double total = s.toDouble();
    if (total * ((100 - *m) / 100) <= *c && *c < total)
        return {TargetOutcome::SetDiscount, (1 - *c / total) * 100};
    return {TargetOutcome::OutOfRange, 0};
}

OfflineInvoiceEntity receipt(const Sale &sale) {
    OfflineInvoiceEntity out;
    out.products.reserve(sale.lines.size());
    for (const CartProductEntity &line : sale.lines) {
        OfflineInvoiceProductEntity p;
        static_cast<SoldLineFields &>(p) = line;
        std::vector<OfflineSpecificationDetailEntity> details;
        details.reserve(line.specDetails.size());
        for (const CartProductSpecsDetailsEntity &o : line.specDetails)
            details.push_back(OfflineSpecificationDetailEntity(o));
        // One entry per marker of the order of choice, each with every option.
        for (const CartProductSpecsEntity &marker : line.specs)
            p.specs.push_back({details, marker.sequence});
        out.products.push_back(std::move(p));
    }
    out.paymentMethod = sale.paymentMethodId == 1 ? QStringLiteral("Cash") : QStringLiteral("Card");
    out.discountPercentage = sale.discountPercentage;
    out.date = DateExtensions::stringFormat(sale.now.toQDateTime(), DateFormatType::hyphenatedDate);
    out.saleTime = sale.now;
    return out;
}

InvoiceModel invoice(const Sale &sale) {
    const double d = sale.discountPercentage;
    const Summary sum = summary(sale.totalWithoutTax, d);
    const std::optional<Number> pointOfSale = sale.pos ? sale.pos->pointOfSaleId : std::nullopt;

    InvoiceModel out;
    out.dicountPrecentage = Number(d);
    out.employeeId = sale.pos && sale.pos->employeeId ? *sale.pos->employeeId : Number(0);
    out.offlineNo = sale.offlineNo.toText();
    out.customerId = Number(0);
    out.pointOfSale = pointOfSale.value_or(Number(0));
    out.comment = QStringLiteral("Invoice offline No. ") + sale.offlineNo.toText();

    std::vector<ListInvoiceDetailsVmEntity> lines;
    lines.reserve(sale.lines.size());
    for (const CartProductEntity &line : sale.lines) {
        ListInvoiceDetailsVmEntity l;
        l.productId = line.productId;
        l.productName = line.productName;
        l.quantity = Number(line.quantity);
        l.price = line.unitPrice;
        l.taxId = line.taxId;
        std::vector<InvoiceProductSpecsEntity> options;
        options.reserve(line.specDetails.size());
        for (const CartProductSpecsDetailsEntity &o : line.specDetails)
            options.push_back({line.productId, o.name, o.price, o.id});
        l.productSpecifications = std::move(options);
        lines.push_back(std::move(l));
    }
    out.listInvoiceDetailsVm = std::move(lines);

    ListPaymentEntity payment;
    payment.paymentMethodId = Number(sale.paymentMethodId);
    const bool english = sale.language == Language::English;
    if (sale.paymentMethodId == 1)
        payment.paymentMethodName = english ? QStringLiteral("Cash") : QStringLiteral("نقدًا");
    else
        payment.paymentMethodName = english ? QStringLiteral("Credit") : QStringLiteral("رصيد");
    // Without point-of-sale details the payment names no point of sale.
    payment.pointOfSaleIdId = pointOfSale;
    payment.paymentAmount = Number(sum.totalWithTax);
    out.listPayment = std::vector<ListPaymentEntity>{payment};

    out.noPointLoyalty = Number(0);
    out.invoiceDate = sale.now;
    out.totalPay = Number(sale.grandTotal);
    out.totalAfterDiscount = Number(sum.totalAfterDiscount);
    out.discount = Number(sum.discount);
    out.totalIncludeTax = Number(sum.totalWithTax);
    out.totalTax = Number(sum.tax);
    return out;
}

} // namespace tolvi::Checkout
