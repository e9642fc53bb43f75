// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/state/common_states.h"
#include "core/state/cubit.h"
#include "features/day/domain/shift_report.h"

#include <optional>
#include <vector>

namespace tolvi {

struct DayStates {
    static constexpr const char *kName = "DayStates";
    using Initial = InitialState;
    // The day as the screen shows it.
    struct Shown {
        static constexpr const char *kName = "shown";
        std::optional<Shift> open;
        std::optional<ShiftReport> x;         // the open shift's X report
        std::vector<ShiftReport> zReports;    // oldest first
        std::optional<ShiftReport> closedNow; // the Z report of the shift just closed
        bool drawerOnCash = false;
        QString problem; // what the last request could not do, for the cashier
        bool operator==(const Shown &) const = default;
        QString fields() const {
            return QStringLiteral("open: %1, zReports: %2, closedNow: %3, drawerOnCash: %4, problem: %5")
                .arg(open ? QString::number(open->id) : QStringLiteral("none"))
                .arg(zReports.size())
                .arg(closedNow ? QString::number(closedNow->zNumber) : QStringLiteral("none"))
                .arg(drawerOnCash ? QStringLiteral("true") : QStringLiteral("false"), problem);
        }
    };
    using Variant = std::variant<Initial, Shown>;
};

} // namespace tolvi
