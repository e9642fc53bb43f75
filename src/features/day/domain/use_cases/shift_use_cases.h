// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/day/domain/repositories/day_repo.h"

#include <memory>

namespace tolvi {

// What the "Shift and reports" screen asks of the day: the shift's state
// and reports, its opening and closing, the drawer.
class ShiftUseCases {
public:
    explicit ShiftUseCases(std::shared_ptr<DayRepo> repo) : m_repo(std::move(repo)) {}

    std::optional<Shift> openShift() const { return m_repo->openShift(); }
    Shift open(Halalas openingFloat, const QString &cashier, const QDateTime &at) {
        return m_repo->open(openingFloat, cashier, at);
    }
    ShiftReport xReport(const QString &by, const QDateTime &at) const { return m_repo->xReport(by, at); }
    ShiftReport close(Halalas countedCash, const QString &by, const QDateTime &at) {
        return m_repo->close(countedCash, by, at);
    }
    std::vector<ShiftReport> zReports() const { return m_repo->zReports(); }
    bool opensDrawerOnCashSales() const { return m_repo->opensDrawerOnCashSales(); }
    void setOpensDrawerOnCashSales(bool on) { m_repo->setOpensDrawerOnCashSales(on); }
    QCoro::Task<ThermalOutcome> openDrawer(const QString &cashier, const QDateTime &at) {
        return m_repo->openDrawer(cashier, at);
    }

private:
    std::shared_ptr<DayRepo> m_repo;
};

} // namespace tolvi
