// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cmath>

namespace sandbox {

// Value-added tax on every sale.
inline constexpr double kVatRate = 0.15;

// Rounds an amount to cents, halves away from zero. The small nudge keeps
// amounts such as 28.745 (stored as 28.74499...) from rounding down.
inline double roundMoney(double amount) {
    const double cents = amount * 100.0;
    return std::round(cents + (cents >= 0 ? 1e-6 : -1e-6)) / 100.0;
}

} // namespace sandbox
