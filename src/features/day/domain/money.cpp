// SPDX-License-Identifier: Apache-2.0
#include "features/day/domain/money.h"

#include "features/invoice_details/domain/number_texts.h"

#include <QRegularExpression>

namespace tolvi::Money {

// Converts receipt amounts and typed text to whole halalas and back. Since parse takes no sign,
// fromReceipt sets the minus aside and puts it back: "-3.50" is read as 350 and becomes -350.
Halalas fromReceipt(double amount) {
    // The receipt's own text of the amount, so that the rounding is its.
    const QString shown = NumberTexts::twoDecimals(amount);
    return parse(shown.startsWith(QLatin1Char('-')) ? shown.mid(1) : shown).value_or(0) *
           (shown.startsWith(QLatin1Char('-')) ? -1 : 1);
}

QString text(Halalas amount) {
    // The sign is written separately because -5 / 100 is 0 and would lose it; -5 gives "-0.05".
    const Halalas whole = amount < 0 ? -amount : amount;
    return (amount < 0 ? QStringLiteral("-") : QString()) + QString::number(whole / 100) + QLatin1Char('.') +
           QStringLiteral("%1").arg(whole % 100, 2, 10, QLatin1Char('0'));
}

std::optional<Halalas> parse(const QString &text) {
    // Twelve digits at most keep the result within 64 bits.
    static const QRegularExpression amount(QStringLiteral("^([0-9]{1,12})(?:[.,]([0-9]{0,2}))?$"));
    const QRegularExpressionMatch m = amount.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // For "12.5" the cents are "5", padded to "50", which gives 1250.
    QString cents = m.captured(2);
    while (cents.size() < 2)
        cents += QLatin1Char('0');
    return m.captured(1).toLongLong() * 100 + cents.toLongLong();
}

} // namespace tolvi::Money
