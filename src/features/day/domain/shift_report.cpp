// SPDX-License-Identifier: Apache-2.0
#include "features/day/domain/shift_report.h"

#include "core/shared/json/json.h"

#include <QHash>

namespace tolvi {

namespace {

// Adds up the sales of a shift into its report, and carries that report to JSON text and back.
// ShiftReport::of makes one pass over the sales and then derives the expected cash from the float
// and the cash tally. toText writes each tally as a [count, sum] pair, and fromText reads the
// pairs back, refusing the whole text when a required field is missing or of the wrong type. The
// sums read are taken as they stand, not computed again.
Json tallyJson(const ShiftReport::Tally &t) {
    return Json::array({t.count, t.sum});
}

// Writes to `out` only once both elements have passed, so a refused pair leaves it as it was. [3,
// 4500] reads as a count of 3 and a sum of 4500.
bool readTally(const Json &j, ShiftReport::Tally *out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer())
        return false;
    out->count = j[0].get<int>();
    out->sum = j[1].get<qint64>();
    return true;
}

} // namespace

// With a float of 10000 and one cash sale of 2300 the expected cash is 12300; if 12000 is then
// counted, difference() gives -300. Without `counted` and `zNumber` the result is an X report:
// number 0 and no count.
ShiftReport ShiftReport::of(const Shift &shift, const std::vector<SaleRecord> &sales, const QDateTime &at,
                            const QString &by, std::optional<Halalas> counted, qint64 zNumber) {
    ShiftReport r;
    r.zNumber = zNumber;
    r.shiftId = shift.id;
    r.cashier = shift.cashier;
    r.closedBy = by;
    r.openedAt = shift.openedAt;
    r.closedAt = at;
    r.openedBySale = shift.openedBySale;
    r.openingFloat = shift.openingFloat;
    // The local hour of each quarter of an hour met (every time zone's offset
    // is a whole number of quarters): one conversion per quarter, not per sale.
    QHash<qint64, int> hourOfQuarter;
    const auto localHour = [&hourOfQuarter](const QDateTime &moment) {
        // 09:01 and 09:14 fall in the same quarter and share one conversion; 09:15 starts the
        // next. Even an offset of +05:45 moves whole quarters, so one quarter cannot straddle two
        // local hours.
        const qint64 quarter = moment.toMSecsSinceEpoch() / (15 * 60 * 1000);
        auto it = hourOfQuarter.constFind(quarter);
        if (it == hourOfQuarter.constEnd())
            it = hourOfQuarter.insert(quarter, moment.toLocalTime().time().hour());
        return it.value();
    };
    for (const SaleRecord &s : sales) {
        // The list may hold sales of other shifts; they must not touch any figure.
        if (s.shift != shift.id)
            continue;
        // Each sale goes to just one of the two tallies below: whatever is not cash counts as
        // card, so their counts add up to `sales`.
        ++r.sales;
        (s.method == PaymentKind::cash ? r.cash : r.card).add(s.grandTotal);
        r.beforeDiscount += s.beforeDiscount;
        r.discounts += s.discount;
        r.afterDiscount += s.afterDiscount;
        r.vat += s.vat;
        r.grandTotal += s.grandTotal;
        // The waiting tallies overlap cash and card, they do not add to them: a cash sale queued
        // offline is in both `cash` and `waitingOffline`. A posted sale waits nowhere.
        switch (s.route) {
        case SaleRoute::posted: break;
        case SaleRoute::queuedOffline: r.waitingOffline.add(s.grandTotal); break;
        case SaleRoute::queuedPending: r.waitingPending.add(s.grandTotal); break;
        case SaleRoute::inFlight: r.inFlight.add(s.grandTotal); break;
        }
        r.byHour[size_t(localHour(s.moment))].add(s.grandTotal);
    }
    // Needs the finished cash sum, so it follows the loop. Card sales put nothing in the drawer
    // and stay out of it.
    r.expectedCash = r.openingFloat + r.cash.sum;
    r.countedCash = counted;
    return r;
}

QString ShiftReport::toText() const {
    Json j = Json::object();
    j["z"] = zNumber;
    j["shift"] = shiftId;
    j["cashier"] = toStd(cashier);
    j["closedBy"] = toStd(closedBy);
    j["openedAt"] = openedAt.toMSecsSinceEpoch();
    j["closedAt"] = closedAt.toMSecsSinceEpoch();
    j["bySale"] = openedBySale;
    j["sales"] = sales;
    j["cash"] = tallyJson(cash);
    j["card"] = tallyJson(card);
    j["before"] = beforeDiscount;
    j["discounts"] = discounts;
    j["after"] = afterDiscount;
    j["vat"] = vat;
    j["total"] = grandTotal;
    j["float"] = openingFloat;
    j["expected"] = expectedCash;
    // No count is written as null, which fromText turns back into an empty optional.
    j["counted"] = countedCash ? Json(*countedCash) : Json();
    j["offline"] = tallyJson(waitingOffline);
    j["pending"] = tallyJson(waitingPending);
    j["inFlight"] = tallyJson(inFlight);
    Json hours = Json::array();
    for (const Tally &t : byHour)
        hours.push_back(tallyJson(t));
    j["hours"] = hours;
    return dumpJson(j);
}

std::optional<ShiftReport> ShiftReport::fromText(const QString &text) {
    const Json j = Json::parse(text.toStdString(), nullptr, false);
    if (!j.is_object())
        return std::nullopt;
    ShiftReport r;
    // False for a missing key or a value that is not an integer, with `*out` left alone. 12.0 is
    // refused too, since it parses as a floating-point number.
    const auto integer = [&j](const char *key, qint64 *out) {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer())
            return false;
        *out = it->get<qint64>();
        return true;
    };
    // The helper fills only a qint64, so the two moments and the int count pass through locals and
    // are converted below.
    qint64 openedAt = 0, closedAt = 0, sales = 0;
    if (!integer("z", &r.zNumber) || !integer("shift", &r.shiftId) || !integer("openedAt", &openedAt) ||
        !integer("closedAt", &closedAt) || !integer("sales", &sales) || !integer("before", &r.beforeDiscount) ||
        !integer("discounts", &r.discounts) || !integer("after", &r.afterDiscount) || !integer("vat", &r.vat) ||
        !integer("total", &r.grandTotal) || !integer("float", &r.openingFloat) || !integer("expected", &r.expectedCash))
        return std::nullopt;
    if (!j.contains("cashier") || !j["cashier"].is_string() || !j.contains("closedBy") || !j["closedBy"].is_string())
        return std::nullopt;
    if (!j.contains("cash") || !readTally(j["cash"], &r.cash) || !j.contains("card") ||
        !readTally(j["card"], &r.card) || !j.contains("offline") || !readTally(j["offline"], &r.waitingOffline) ||
        !j.contains("pending") || !readTally(j["pending"], &r.waitingPending) || !j.contains("inFlight") ||
        !readTally(j["inFlight"], &r.inFlight))
        return std::nullopt;
    // The exact size is checked first, so the loop can index all 24 hours both in the JSON and in
    // byHour.
    if (!j.contains("hours") || !j["hours"].is_array() || j["hours"].size() != 24)
        return std::nullopt;
    for (size_t h = 0; h < 24; ++h)
        if (!readTally(j["hours"][h], &r.byHour[h]))
            return std::nullopt;
    r.cashier = toQString(j["cashier"].get<std::string>());
    r.closedBy = toQString(j["closedBy"].get<std::string>());
    r.openedAt = QDateTime::fromMSecsSinceEpoch(openedAt, Qt::UTC);
    r.closedAt = QDateTime::fromMSecsSinceEpoch(closedAt, Qt::UTC);
    r.openedBySale = j.value("bySale", false);
    r.sales = int(sales);
    // The one lenient number: null, a missing key or another type leaves the report without a
    // count instead of refusing it.
    if (j.contains("counted") && j["counted"].is_number_integer())
        r.countedCash = j["counted"].get<qint64>();
    return r;
}

} // namespace tolvi
