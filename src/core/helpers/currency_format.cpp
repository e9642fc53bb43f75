// SPDX-License-Identifier: Apache-2.0
#include "core/helpers/currency_format.h"

#include <cmath>

namespace tolvi {

namespace {
// Rounds an amount to whole cents, groups its digits in thousands, and then places the currency
// name and the minus sign as the locale wants them.
QString grouped(double amount) {
    const bool negative = amount < 0;
    const qint64 cents = std::llround(std::fabs(amount) * 100.0);
    QString whole = QString::number(cents / 100);
    // Works from the right so that a new comma does not shift the places still to come: 1234567
    // gets one at 4, then at 1.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    const QString fraction = QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    // -0.004 rounds to 0 cents and shows as "0.00", without a minus.
    return (negative && cents != 0 ? QStringLiteral("-") : QString()) + whole + QLatin1Char('.') + fraction;
}
} // namespace

QString currentFormattingLocale() {
    return QStringLiteral("en_US");
}

QString shortCurrencyFormat(const QString &name, const QString &locale, double amount) {
    const QString number = grouped(amount);
    if (locale == QLatin1String("ar") || locale.startsWith(QLatin1String("ar_")) ||
        locale.startsWith(QLatin1String("ar-")))
        return QChar(0x200F) + number + QChar(0x00A0) + name;
    // The minus goes before the name: -5 gives "-SAR5.00".
    if (number.startsWith(QLatin1Char('-')))
        return QLatin1Char('-') + name + number.mid(1);
    return name + number;
}

} // namespace tolvi
