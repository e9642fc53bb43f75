// SPDX-License-Identifier: Apache-2.0
#include "features/day/data/shift_book.h"

#include "core/helpers/day_keys.h"
#include "core/utils/log_categories.h"
#include "core/utils/logger.h"
#include "features/day/data/sales_ledger.h"

namespace tolvi {

// Keeps the shift state in a few store keys: the open shift's text, the last shift id, the last Z
// number and the list of Z reports. A shift is open exactly while the first of these exists, so
// opening writes it and closing removes it. Closing reads the shift's sales from the ledger, which
// in turn asks this class for the open shift when it records a sale.
ShiftBook::ShiftBook(LocalStore &store) : m_store(store) {}

// A counter never written reads as 0, so the first number given is 1. A value of another type
// throws instead of reading as 0, which would start the numbers over and give them out twice.
qint64 ShiftBook::counter(const QString &key) const {
    const std::optional<StoredValue> v = m_store.value(key);
    if (!v)
        return 0;
    if (const auto *i = std::get_if<qint64>(&*v))
        return *i;
    throw StoreTypeError(QStringLiteral("store: %1 is not a number").arg(key).toStdString());
}

qint64 ShiftBook::lastZNumber() const {
    return counter(CacheKeys::lastZNumber.str());
}

std::optional<Shift> ShiftBook::current() const {
    const std::optional<StoredValue> v = m_store.value(CacheKeys::openShift.str());
    if (!v)
        return std::nullopt;
    const QString *text = std::get_if<QString>(&*v);
    std::optional<Shift> shift = text ? Shift::fromText(*text) : std::nullopt;
    if (!shift) {
        Log::error(lcStore(),
                   QStringLiteral("the open shift's record does not decode; it counts as open with no float"));
        Shift unknown;
        // The last id given is the open shift's own, since both are written together, so sales
        // recorded meanwhile still land in the right shift.
        unknown.id = counter(CacheKeys::lastShiftId.str());
        return unknown;
    }
    return shift;
}

Shift ShiftBook::open(Halalas openingFloat, const QString &cashier, const QDateTime &at) {
    Shift shift;
    m_store.batch([&] {
        // Checked inside the batch and before any write, so a refusal leaves the id counter as it
        // was.
        if (current())
            throw ShiftStateError("a shift is open already");
        shift.id = counter(CacheKeys::lastShiftId.str()) + 1;
        shift.openedAt = at.toUTC();
        shift.cashier = cashier;
        shift.openingFloat = openingFloat;
        m_store.setValues({{CacheKeys::lastShiftId.str(), StoredValue(shift.id)},
                           {CacheKeys::openShift.str(), StoredValue(shift.toText())}});
    });
    Log::info(QStringLiteral("shift %1 opened by %2 with a float of %3")
                  .arg(shift.id)
                  .arg(cashier, Money::text(openingFloat)));
    return shift;
}

// Unlike open(), this starts no batch itself: reading the counter and writing the new shift are
// one step only within the caller's batch.
std::pair<Shift, bool> ShiftBook::ensureOpen(const QString &cashier, const QDateTime &at) {
    if (std::optional<Shift> shift = current())
        return {*shift, false};
    Shift shift;
    shift.id = counter(CacheKeys::lastShiftId.str()) + 1;
    shift.openedAt = at.toUTC();
    shift.cashier = cashier;
    shift.openedBySale = true;
    m_store.setValues({{CacheKeys::lastShiftId.str(), StoredValue(shift.id)},
                       {CacheKeys::openShift.str(), StoredValue(shift.toText())}});
    Log::info(
        QStringLiteral("shift %1 opened with a float of 0 for a sale confirmed with no shift open").arg(shift.id));
    return {shift, true};
}

ShiftReport ShiftBook::close(Halalas countedCash, const QString &by, const QDateTime &at, const SalesLedger &ledger) {
    ShiftReport report;
    m_store.batch([&] {
        const std::optional<Shift> shift = current();
        if (!shift)
            throw ShiftStateError("no shift is open");
        // The number is worked out first because the report carries it; after Z report 4 this one
        // is 5, and the counter moves in the same batch.
        const qint64 number = lastZNumber() + 1;
        report = ShiftReport::of(*shift, ledger.salesOfShift(shift->id), at.toUTC(), by, countedCash, number);
        m_store.append(CacheKeys::zReports.str(), report.toText());
        m_store.setValue(CacheKeys::lastZNumber.str(), StoredValue(number));
        m_store.remove(CacheKeys::openShift.str());
    });
    Log::info(QStringLiteral("shift %1 closed by %2: Z report %3, counted %4, expected %5")
                  .arg(report.shiftId)
                  .arg(by)
                  .arg(report.zNumber)
                  .arg(Money::text(countedCash), Money::text(report.expectedCash)));
    return report;
}

std::vector<ShiftReport> ShiftBook::zReports() const {
    std::vector<ShiftReport> out;
    for (const LocalStore::ListEntry &e : m_store.entries(CacheKeys::zReports.str())) {
        if (std::optional<ShiftReport> r = ShiftReport::fromText(e.value))
            out.push_back(std::move(*r));
        else
            Log::error(lcStore(), QStringLiteral("Z report entry %1 does not decode and is left out").arg(e.seq));
    }
    return out;
}

std::optional<ShiftReport> ShiftBook::zReport(qint64 number) const {
    // Searches the decoded reports one by one, so the number of a report that does not decode
    // gives none.
    for (ShiftReport &r : zReports())
        if (r.zNumber == number)
            return std::move(r);
    return std::nullopt;
}

} // namespace tolvi
