// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

namespace tolvi {

// An amount as currency: two decimals, thousands grouped, and `name` as the
// currency sign placed as the formatting locale places it: before the
// number without a space in English ("SAR1,234.50"), after it with a
// no-break space in Arabic ("1,234.50 ريال سعودي", led by a right-to-left
// mark). Digits stay Western in both. Any locale other than Arabic ("ar",
// "ar_SA", ...) formats as English.
QString shortCurrencyFormat(const QString &name, const QString &locale, double amount);

// The default formatting locale of the process ("en_US"): the program does
// not change it with the interface language.
QString currentFormattingLocale();

} // namespace tolvi
