// SPDX-License-Identifier: Apache-2.0
#include "features/day/domain/sale_record.h"

#include "core/shared/json/json.h"
#include "features/invoice_details/domain/offline_invoice_operations.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

namespace tolvi {

namespace {

// Turns a confirmed sale into one JSON line of the ledger and back. A record is made from an
// invoice with the receipt's arithmetic, written by toText, and read either whole by fromText or
// just for its number, moment and shift by keyOf. The three must agree on the key names, and
// keyOf's quick path also on their order. The route names here stand in the order of SaleRoute,
// whose values index them, so the two lists must change together.
constexpr const char *kRoutes[] = {"inFlight", "posted", "queuedOffline", "queuedPending"};

std::optional<SaleRoute> routeFromName(const std::string &name) {
    // The position found is the enum's value, so "posted" at index 1 gives SaleRoute::posted.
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
    // The quick path of keyOf expects "no" and "at" first, in this order, and "shift" last; a line
    // laid out otherwise is still read, but through the slower full decode.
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
    // Qt's reader: the ledger is read whole for every report.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject j = document.object();
    const auto integer = [&j](QLatin1StringView key) -> std::optional<qint64> {
        const QJsonValue v = j.value(key);
        if (!v.isDouble())
            return std::nullopt;
        // The smallest qint64 serves as the mark for failure: 12.5 comes back as it and is
        // refused, not cut to 12.
        const qint64 i = v.toInteger(std::numeric_limits<qint64>::min());
        if (i == std::numeric_limits<qint64>::min())
            return std::nullopt; // not a whole number
        return i;
    };
    const auto text_ = [&j](QLatin1StringView key) -> std::optional<QString> {
        const QJsonValue v = j.value(key);
        if (!v.isString())
            return std::nullopt;
        return v.toString();
    };
    const auto no = text_(QLatin1StringView("no"));
    const auto at = integer(QLatin1StringView("at"));
    const auto lines = integer(QLatin1StringView("lines"));
    const auto before = integer(QLatin1StringView("before"));
    const auto discount = integer(QLatin1StringView("discount"));
    const auto after = integer(QLatin1StringView("after"));
    const auto vat = integer(QLatin1StringView("vat"));
    const auto total = integer(QLatin1StringView("total"));
    const auto method = text_(QLatin1StringView("method"));
    const auto route = text_(QLatin1StringView("route"));
    const auto shift = integer(QLatin1StringView("shift"));
    // All eleven keys must be there with the right type; a line lacking one is refused rather than
    // filled with zeros that would enter a report.
    if (!no || !at || !lines || !before || !discount || !after || !vat || !total || !method || !route || !shift)
        return std::nullopt;
    const std::optional<SaleRoute> r = routeFromName(route->toStdString());
    if (!r || (*method != QLatin1String("cash") && *method != QLatin1String("card")))
        return std::nullopt;
    SaleRecord out;
    out.number = *no;
    out.moment = QDateTime::fromMSecsSinceEpoch(*at, Qt::UTC);
    out.lines = int(*lines);
    out.beforeDiscount = *before;
    out.discount = *discount;
    out.afterDiscount = *after;
    out.vat = *vat;
    out.grandTotal = *total;
    out.method = *method == QLatin1String("cash") ? PaymentKind::cash : PaymentKind::card;
    out.route = *r;
    out.shift = *shift;
    return out;
}

namespace {

// A whole number at the start of `text` (an optional minus, then digits),
// with how many characters it took.
std::optional<qint64> leadingInteger(QByteArrayView text, qsizetype *used) {
    // For a text starting 120,"lines" this gives 120 with 3 characters used. No digits, or a
    // number too large for 64 bits, gives none and leaves the count untouched.
    qsizetype n = 0;
    if (n < text.size() && text[n] == '-')
        ++n;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9')
        ++n;
    bool ok = false;
    const qint64 value = text.first(n).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    *used = n;
    return value;
}

} // namespace

std::optional<SaleRecord::Key> SaleRecord::keyOf(QByteArrayView v) {
    // {"no":"<number>","at":<ms>, ... ,"shift":<id>}
    static constexpr QByteArrayView head("{\"no\":\"");
    static constexpr QByteArrayView at("\",\"at\":");
    static constexpr QByteArrayView shiftKey(",\"shift\":");
    if (v.startsWith(head) && v.endsWith('}')) {
        const qsizetype close = v.indexOf('"', head.size());
        const QByteArrayView number = close > 0 ? v.sliced(head.size(), close - head.size()) : QByteArrayView();
        const qsizetype shiftAt = v.lastIndexOf(shiftKey);
        // A backslash means the number holds an escape, perhaps a quote that seemed to end it too
        // early, so such a line goes to the full decode.
        if (close > 0 && !number.contains('\\') && v.sliced(close).startsWith(at) && shiftAt > close) {
            qsizetype used = 0;
            const std::optional<qint64> ms = leadingInteger(v.sliced(close + at.size()), &used);
            const qsizetype shiftStart = shiftAt + shiftKey.size();
            // What stands between the shift key and the closing brace must be one whole number: 7
            // passes, while 7,"x":1 uses one character of seven and falls through.
            const QByteArrayView shiftText = v.sliced(shiftStart, v.size() - 1 - shiftStart);
            qsizetype shiftUsed = 0;
            const std::optional<qint64> shift = leadingInteger(shiftText, &shiftUsed);
            // The figures in between are not looked at, so a key is no promise that fromText will
            // accept the line; callers still check its result.
            if (ms && used > 0 && v[close + at.size() + used] == ',' && shift && shiftUsed == shiftText.size())
                return Key{QString::fromUtf8(number), *ms, *shift};
        }
    }
    const std::optional<SaleRecord> r = fromText(QString::fromUtf8(v));
    if (!r)
        return std::nullopt;
    return Key{r->number, r->moment.toMSecsSinceEpoch(), r->shift};
}

SaleRecord SaleRecord::of(const InvoiceEntity &invoice, SaleRoute route, qint64 shift) {
    using Ops = OfflineInvoiceOperations;
    const OfflineInvoiceEntity receipt = Ops::receiptOf(invoice, DateTime::now());
    const Ops::Lines &lines = receipt.products;
    const double p = receipt.discountPercentage;
    // The receipt's own arithmetic, each figure as it prints.
    const double after = Ops::getTotalAfterDiscount(lines, p);
    // Tax is taken from the unrounded amount after discount; a rate of 10 on 200 gives 20.
    const double tax = (after * Ops::vatPercent) / 100;
    SaleRecord out;
    out.number = invoice.offlineNo.value_or(QString());
    out.moment = receipt.saleTime ? receipt.saleTime->toQDateTime().toUTC() : QDateTime::currentDateTimeUtc();
    out.lines = int(lines.size());
    out.beforeDiscount = Money::fromReceipt(Ops::getTotalAmount(lines));
    out.discount = Money::fromReceipt(Ops::getTotalDiscount(lines, p));
    out.afterDiscount = Money::fromReceipt(after);
    out.vat = Money::fromReceipt(tax);
    // The sum is rounded once, not added up from the two rounded figures, so it can differ from
    // their sum by a halala.
    out.grandTotal = Money::fromReceipt(after + tax);
    // Only the exact text "Cash" counts as cash; any other method is kept as card.
    out.method = receipt.paymentMethod == QLatin1String("Cash") ? PaymentKind::cash : PaymentKind::card;
    out.route = route;
    out.shift = shift;
    return out;
}

} // namespace tolvi
