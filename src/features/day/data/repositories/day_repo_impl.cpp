// SPDX-License-Identifier: Apache-2.0
#include "features/day/data/repositories/day_repo_impl.h"

#include "features/day/data/cash_drawer.h"
#include "features/day/data/sales_ledger.h"
#include "features/day/data/shift_book.h"

namespace tolvi {

// Passes the day's operations on to the sales ledger, its shift book and the cash drawer. The
// ledger is used unchecked and must not be null. The drawer may be null: its setting then reads as
// off, changes to it are ignored, and openDrawer answers NotConfigured.
DayRepoImpl::DayRepoImpl(std::shared_ptr<SalesLedger> ledger, std::shared_ptr<CashDrawer> drawer)
    : m_ledger(std::move(ledger)), m_drawer(std::move(drawer)) {}

std::optional<Shift> DayRepoImpl::openShift() const {
    return m_ledger->shifts().current();
}

Shift DayRepoImpl::open(Halalas openingFloat, const QString &cashier, const QDateTime &at) {
    return m_ledger->shifts().open(openingFloat, cashier, at);
}

ShiftReport DayRepoImpl::xReport(const QString &by, const QDateTime &at) const {
    const std::optional<Shift> shift = openShift();
    if (!shift)
        throw ShiftStateError("no shift is open");
    // Computed from the shift and its sales up to this call; the shift is not closed, unlike in
    // close.
    return ShiftReport::of(*shift, m_ledger->salesOfShift(shift->id), at, by);
}

ShiftReport DayRepoImpl::close(Halalas countedCash, const QString &by, const QDateTime &at) {
    return m_ledger->shifts().close(countedCash, by, at, *m_ledger);
}

std::vector<ShiftReport> DayRepoImpl::zReports() const {
    return m_ledger->shifts().zReports();
}

bool DayRepoImpl::opensDrawerOnCashSales() const {
    return m_drawer && m_drawer->opensOnCashSales();
}

void DayRepoImpl::setOpensDrawerOnCashSales(bool on) {
    if (m_drawer)
        m_drawer->setOpensOnCashSales(on);
}

QCoro::Task<ThermalOutcome> DayRepoImpl::openDrawer(const QString &cashier, const QDateTime &at) {
    if (!m_drawer) {
        ThermalOutcome none;
        none.status = ThermalOutcome::Status::NotConfigured;
        co_return none;
    }
    // Goes through openByHand and not kick, so that the cashier and the moment are recorded.
    co_return co_await m_drawer->openByHand(cashier, at);
}

} // namespace tolvi
