// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QDateTime>
#include <QString>

namespace tolvi {

// The date layouts of the program.
enum class DateFormatType {
    shortDateTime,      // "MM/dd/yyyy h:mm a",  24-hour: "MM/dd/yyyy HH:mm"
    hyphenatedDate,     // "MM-dd-yyyy"
    hyphenatedDateTime, // "MM-dd-yyyy h:mm a",  24-hour: "MM-dd-yyyy HH:mm"
};

namespace DateExtensions {
// The date written with the layout of `type`, with English (en_US) date
// symbols whatever the interface language.
QString stringFormat(const QDateTime &date, DateFormatType type, bool use24HoursFormat = false);
} // namespace DateExtensions

} // namespace tolvi
