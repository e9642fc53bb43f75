// SPDX-License-Identifier: Apache-2.0
#include "features/day/presentation/manager/day_cubit.h"

#include "core/helpers/store/local_store.h"
#include "core/utils/logger.h"
#include "features/day/domain/use_cases/shift_use_cases.h"
#include "generated/s.h"

namespace tolvi {

// Turns what the cashier typed into requests on the day, and the day into states for the screen.
// Opening, closing and the drawer setting end in show(), which reads the whole day again and emits
// one Shown state, with a problem text if the request was refused. The cashier and the clock are
// functions asked at each request, so a change of cashier is picked up without a new cubit.
// openDrawer() emits no state: its outcome goes to the caller.
DayCubit::DayCubit(std::shared_ptr<ShiftUseCases> useCases, std::function<QString()> cashier, Clock clock,
                   QObject *parent)
    : Cubit(QStringLiteral("DayCubit"), DayStates::Initial{}, parent), m_useCases(std::move(useCases)),
      m_cashier(std::move(cashier)), m_clock(std::move(clock)) {}

DayCubit::~DayCubit() = default;

QDateTime DayCubit::now() const {
    // An empty clock means the system's time in UTC.
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

// The state is emitted even if reading fails part way: what was read before the failure stays, the
// rest keeps its defaults.
void DayCubit::show(QString problem, std::optional<ShiftReport> closedNow) {
    DayStates::Shown shown;
    try {
        shown.open = m_useCases->openShift();
        if (shown.open)
            shown.x = m_useCases->xReport(m_cashier ? m_cashier() : QString(), now());
        shown.zReports = m_useCases->zReports();
        shown.drawerOnCash = m_useCases->opensDrawerOnCashSales();
    } catch (const std::exception &e) {
        Log::error(QStringLiteral("the day cannot be read: ") + QString::fromUtf8(e.what()));
        // The problem of the request itself wins over a failure to read the day; the latter is
        // then only in the log.
        if (problem.isEmpty())
            problem = QString::fromUtf8(e.what());
    }
    shown.closedNow = std::move(closedNow);
    shown.problem = std::move(problem);
    emitState(std::move(shown));
}

void DayCubit::load() {
    show(QString());
}

bool DayCubit::openShift(const QString &floatText) {
    const std::optional<Halalas> amount = Money::parse(floatText);
    if (!amount) {
        show(currentS().dayBadAmount());
        return false;
    }
    try {
        m_useCases->open(*amount, m_cashier ? m_cashier() : QString(), now());
    } catch (const ShiftStateError &) {
        show(currentS().dayShiftAlreadyOpen());
        return false;
    } catch (const StoreError &e) {
        show(QString::fromUtf8(e.what()));
        return false;
    }
    show(QString());
    return true;
}

bool DayCubit::closeShift(const QString &countedText) {
    const std::optional<Halalas> amount = Money::parse(countedText);
    if (!amount) {
        show(currentS().dayBadAmount());
        return false;
    }
    try {
        ShiftReport z = m_useCases->close(*amount, m_cashier ? m_cashier() : QString(), now());
        // The report is handed on here because closedNow lives for one state: the next show()
        // without it drops it.
        show(QString(), std::move(z));
    } catch (const ShiftStateError &) {
        show(currentS().dayNoShiftOpen());
        return false;
    } catch (const StoreError &e) {
        show(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void DayCubit::setDrawerOnCash(bool on) {
    try {
        m_useCases->setOpensDrawerOnCashSales(on);
        show(QString());
    } catch (const StoreError &e) {
        show(QString::fromUtf8(e.what()));
    }
}

QCoro::Task<ThermalOutcome> DayCubit::openDrawer() {
    // This copy lives in the coroutine's frame, so the use cases outlast the wait even if the
    // cubit is destroyed meanwhile. The members are read before the wait, and none after it.
    const std::shared_ptr<ShiftUseCases> useCases = m_useCases;
    co_return co_await useCases->openDrawer(m_cashier ? m_cashier() : QString(), now());
}

} // namespace tolvi
