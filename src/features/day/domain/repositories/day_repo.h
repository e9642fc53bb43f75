// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/printing/thermal/thermal_printer.h"
#include "features/day/domain/shift_report.h"

#include <QCoroTask>

#include <optional>
#include <vector>

namespace tolvi {

// The terminal's day: its shifts, their reports and the cash drawer.
// Shift operations throw ShiftStateError when the shift is not in the
// state they need, StoreError when the store fails.
class DayRepo {
public:
    virtual ~DayRepo() = default;
    virtual std::optional<Shift> openShift() const = 0;
    virtual Shift open(Halalas openingFloat, const QString &cashier, const QDateTime &at) = 0;
    // The X report of the open shift: its figures so far, nothing reset.
    virtual ShiftReport xReport(const QString &by, const QDateTime &at) const = 0;
    // Closes the open shift: its Z report, numbered and kept.
    virtual ShiftReport close(Halalas countedCash, const QString &by, const QDateTime &at) = 0;
    virtual std::vector<ShiftReport> zReports() const = 0;
    virtual bool opensDrawerOnCashSales() const = 0;
    virtual void setOpensDrawerOnCashSales(bool on) = 0;
    virtual QCoro::Task<ThermalOutcome> openDrawer(const QString &cashier, const QDateTime &at) = 0;
};

} // namespace tolvi
