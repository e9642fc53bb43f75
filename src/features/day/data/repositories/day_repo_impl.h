// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/day/domain/repositories/day_repo.h"

#include <memory>

namespace tolvi {

// Declares the concrete day repository, built from one ledger and one drawer that it holds by
// shared pointer, so neither is destroyed while the repository lives.
class CashDrawer;
class SalesLedger;

// The day over the local store (the ledger and its shifts) and the drawer.
class DayRepoImpl : public DayRepo {
public:
    DayRepoImpl(std::shared_ptr<SalesLedger> ledger, std::shared_ptr<CashDrawer> drawer);

    std::optional<Shift> openShift() const override;
    Shift open(Halalas openingFloat, const QString &cashier, const QDateTime &at) override;
    ShiftReport xReport(const QString &by, const QDateTime &at) const override;
    ShiftReport close(Halalas countedCash, const QString &by, const QDateTime &at) override;
    std::vector<ShiftReport> zReports() const override;
    bool opensDrawerOnCashSales() const override;
    void setOpensDrawerOnCashSales(bool on) override;
    QCoro::Task<ThermalOutcome> openDrawer(const QString &cashier, const QDateTime &at) override;

private:
    // Forward declarations are enough for these members, since a shared pointer may name an
    // incomplete type; code that calls through them needs the full headers.
    std::shared_ptr<SalesLedger> m_ledger;
    std::shared_ptr<CashDrawer> m_drawer;
};

} // namespace tolvi
