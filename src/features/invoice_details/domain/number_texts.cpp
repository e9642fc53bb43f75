// SPDX-License-Identifier: Apache-2.0
#include "features/invoice_details/domain/number_texts.h"

#include <charconv>
#include <cmath>
#include <string>

namespace tolvi::NumberTexts {

// Turns doubles into text: plain takes the shortest round-trip digits from std::to_chars and
// places the point itself, while twoDecimals leaves the rounding to Qt. Special values leave plain
// early, so its digit handling sees only finite, non-zero numbers.
QString plain(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // The comparison also holds for -0.0, so the sign bit has to tell the two apart.
    if (value == 0.0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    // The shortest round-trip digits with their decimal exponent:
    // d.ddd e X, as to_chars writes them in scientific form.
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc())
        return QString::number(value, 'g', 17);
    const std::string text(buffer, end);
    const bool negative = text.front() == '-';
    const size_t ePos = text.find('e');
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (text[i] != '.')
            digits += text[i];
    // std::stoi takes the sign and drops the padding zero: "-07" becomes -7.
    const int exponent = std::stoi(text.substr(ePos + 1));

    std::string out = negative ? "-" : "";
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e21 || magnitude < 1e-6) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) {
            // Appended piece by piece: GCC 12 at -O3 warns falsely about
            // `"." + std::string` (-Wstringop-overflow).
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(exponent));
        return QString::fromStdString(out);
    }
    if (exponent < 0) {
        // For 0.00025 the digits are 25 and the exponent -4, giving three zeros after the point.
        out += "0." + std::string(size_t(-exponent - 1), '0') + digits;
    } else {
        const size_t intDigits = size_t(exponent) + 1;
        // 1200 has digits 12 and four integer places, so two zeros are added: 1200.0. 25.5 has
        // digits 255 and two places, so it is split instead.
        if (digits.size() <= intDigits) {
            out += digits + std::string(intDigits - digits.size(), '0') + ".0";
        } else {
            out += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
        }
    }
    return QString::fromStdString(out);
}

QString twoDecimals(double value) {
    return QString::number(value, 'f', 2);
}

} // namespace tolvi::NumberTexts
