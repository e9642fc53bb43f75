// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/printing/thermal/thermal_printer.h"
#include "features/day/presentation/manager/day_states.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace tolvi {

class ShiftUseCases;

// The holder of the "Shift and reports" screen: the open shift with its X
// report, the past Z reports, the drawer setting; opening and closing a
// shift from what the cashier typed.
class DayCubit : public Cubit<DayStates> {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    DayCubit(std::shared_ptr<ShiftUseCases> useCases, std::function<QString()> cashier, Clock clock = {},
             QObject *parent = nullptr);
    ~DayCubit() override;

    // Reads the day again.
    void load();
    // "Open shift" with the float typed; false (and the problem shown) for
    // an amount that does not read or a shift open already.
    bool openShift(const QString &floatText);
    // "Close shift" with the cash counted; false (and the problem shown)
    // for an amount that does not read or no shift open.
    bool closeShift(const QString &countedText);
    void setDrawerOnCash(bool on);
    // "Open drawer".
    QCoro::Task<ThermalOutcome> openDrawer();

private:
    void show(QString problem, std::optional<ShiftReport> closedNow = std::nullopt);
    QDateTime now() const;

    std::shared_ptr<ShiftUseCases> m_useCases;
    std::function<QString()> m_cashier;
    Clock m_clock;
};

} // namespace tolvi
