// SPDX-License-Identifier: Apache-2.0
#include "features/day/domain/sale_record.h"

#include "core/shared/json/json.h"
#include "features/invoice_details/domain/offline_invoice_operations.h"

namespace tolvi {

namespace {

constexpr const char *kRoutes[] = {"inFlight", "posted", "queuedOffline", "queuedPending"};

std::optional<SaleRoute> routeFromName(const std::string &name) {
    for (int i = 0; i < 4; ++i)
        if (name == kRoutes[i])
            return SaleRoute(i);
    return std::nullopt;
}

} // namespace

QString routeName(SaleRoute route) {
    return QString::fromLatin1(kRoutes[int(route)]);
}

QString SaleRecord::toText() const {
    Json j = Json::object();
    j["no"] = toStd(number);
    j["at"] = moment.toMSecsSinceEpoch();
    j["lines"] = lines;
    j["before"] = beforeDiscount;
    j["discount"] = discount;
    j["after"] = afterDiscount;
    j["vat"] = vat;
    j["total"] = grandTotal;
    j["method"] = method == PaymentKind::cash ? "cash" : "card";
    j["route"] = kRoutes[int(route)];
    j["shift"] = shift;
    return dumpJson(j);
}

std::optional<SaleRecord> SaleRecord::fromText(const QString &text) {
    const Json j = Json::parse(text.toStdString(), nullptr, false);
    if (!j.is_object())
        return std::nullopt;
    const auto integer = [&j](const char *key) -> std::optional<qint64> {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer())
            return std::nullopt;
        return it->get<qint64>();
    };
    const auto text_ = [&j](const char *key) -> std::optional<std::string> {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_string())
            return std::nullopt;
        return it->get<std::string>();
    };
    const auto no = text_("no");
    const auto at = integer("at");
    const auto lines = integer("lines");
    const auto before = integer("before");
    const auto discount = integer("discount");
    const auto after = integer("after");
    const auto vat = integer("vat");
    const auto total = integer("total");
    const auto method = text_("method");
    const auto route = text_("route");
    const auto shift = integer("shift");
    if (!no || !at || !lines || !before || !discount || !after || !vat || !total || !method || !route || !shift)
        return std::nullopt;
    const std::optional<SaleRoute> r = routeFromName(*route);
    if (!r || (*method != "cash" && *method != "card"))
        return std::nullopt;
    SaleRecord out;
    out.number = toQString(*no);
    out.moment = QDateTime::fromMSecsSinceEpoch(*at, Qt::UTC);
    out.lines = int(*lines);
    out.beforeDiscount = *before;
    out.discount = *discount;
    out.afterDiscount = *after;
    out.vat = *vat;
    out.grandTotal = *total;
    out.method = *method == "cash" ? PaymentKind::cash : PaymentKind::card;
    out.route = *r;
    out.shift = *shift;
    return out;
}

SaleRecord SaleRecord::of(const InvoiceEntity &invoice, SaleRoute route, qint64 shift) {
    using Ops = OfflineInvoiceOperations;
    const OfflineInvoiceEntity receipt = Ops::receiptOf(invoice, DateTime::now());
    const Ops::Lines &lines = receipt.products;
    const double p = receipt.discountPercentage;
    // The receipt's own arithmetic, each figure as it prints.
    const double after = Ops::getTotalAfterDiscount(lines, p);
    const double tax = (after * Ops::vatPercent) / 100;
    SaleRecord out;
    out.number = invoice.offlineNo.value_or(QString());
    out.moment = receipt.saleTime ? receipt.saleTime->toQDateTime().toUTC() : QDateTime::currentDateTimeUtc();
    out.lines = int(lines.size());
    out.beforeDiscount = Money::fromReceipt(Ops::getTotalAmount(lines));
    out.discount = Money::fromReceipt(Ops::getTotalDiscount(lines, p));
    out.afterDiscount = Money::fromReceipt(after);
    out.vat = Money::fromReceipt(tax);
    out.grandTotal = Money::fromReceipt(after + tax);
    out.method = receipt.paymentMethod == QLatin1String("Cash") ? PaymentKind::cash : PaymentKind::card;
    out.route = route;
    out.shift = shift;
    return out;
}

} // namespace tolvi
