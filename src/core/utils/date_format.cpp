// SPDX-License-Identifier: Apache-2.0
#include "core/utils/date_format.h"

#include <QLocale>

namespace tolvi::DateExtensions {

// Writes a date in one of three month-first layouts, with the locale pinned to US English so that
// the output does not follow the system's language.
QString stringFormat(const QDateTime &date, DateFormatType type, bool use24HoursFormat) {
    QString pattern;
    switch (type) {
    case DateFormatType::shortDateTime:
        // "MM" is the month and "mm" the minutes; "AP" also switches "h" to the 12-hour clock, so
        // 15:05 ends in "3:05 PM" instead of "15:05".
        pattern = use24HoursFormat ? QStringLiteral("MM/dd/yyyy HH:mm") : QStringLiteral("MM/dd/yyyy h:mm AP");
        break;
    case DateFormatType::hyphenatedDate: pattern = QStringLiteral("MM-dd-yyyy"); break;
    case DateFormatType::hyphenatedDateTime:
        pattern = use24HoursFormat ? QStringLiteral("MM-dd-yyyy HH:mm") : QStringLiteral("MM-dd-yyyy h:mm AP");
        break;
    }
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date, pattern);
}

} // namespace tolvi::DateExtensions
