// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/route_arguments.h"

namespace tolvi {

// Argument of "/bottomNavBar": the tab to show (0 Home, 1 Invoices).
struct NavBarArgs final : RouteArgs {
    explicit NavBarArgs(int index = 0) : index(index) {}
    int index = 0;
    QString toText() const override { return QStringLiteral("NavBarArgs(index: %1)").arg(index); }
};

} // namespace tolvi
