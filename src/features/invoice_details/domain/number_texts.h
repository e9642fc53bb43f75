// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

namespace tolvi::NumberTexts {

// The number forms of receipts and of the e-invoice QR content.

// The shortest decimal text that reads back as the same double, always with
// a fractional part: 3.0, 25.5, 0.30000000000000004. Magnitudes at or above
// 1e21 and below 1e-6 (other than zero) take exponent notation: 1e+21,
// 1.5e-7. Zero is 0.0 (-0.0 keeps its sign); NaN and the infinities are
// "NaN", "Infinity" and "-Infinity".
QString plain(double value);

// Rounded to two digits after the point: 2.55, 0.00.
QString twoDecimals(double value);

} // namespace tolvi::NumberTexts
