// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tolvi {

// An amount in halalas (hundredths), as a receipt shows it: the day's
// figures are sums of these, so that a report always equals the sum of its
// receipts to the last halala.
using Halalas = qint64;

namespace Money {

// The amount a receipt shows for `amount`: its two decimals, read back.
Halalas fromReceipt(double amount);
// Two decimals, a minus sign for a negative amount.
QString text(Halalas amount);
// A typed amount ("12", "12.5", "12.50"): none when it is not a number of
// at most two decimals, or is negative.
std::optional<Halalas> parse(const QString &text);

} // namespace Money
} // namespace tolvi
