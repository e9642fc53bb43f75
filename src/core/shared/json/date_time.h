// SPDX-License-Identifier: Apache-2.0
#pragma once

// An ISO 8601 date-time, microsecond precision, UTC or local.

#include "core/shared/json/json_fwd.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QString>

#include <optional>

namespace tolvi {

class DateTime {
public:
    DateTime() = default; // 1970-01-01T00:00:00.000Z

    // A UTC instant, microseconds since 1970-01-01T00:00:00Z.
    static DateTime fromUtcMicroseconds(qint64 microseconds);
    // A local wall-clock reading (the terminal's time zone) given as
    // microseconds since 1970-01-01T00:00:00 of that clock.
    static DateTime fromLocalMicroseconds(qint64 wallClockMicroseconds);
    // A QDateTime in local time stays local; UTC or an offset becomes UTC.
    static DateTime fromQDateTime(const QDateTime &dateTime);
    // The current local time, with microseconds.
    static DateTime now();

    // ISO 8601, extended (2024-05-01T13:45:10.5+03:00) or basic
    // (20240501T134510Z) form; a date alone means midnight. A zone designator
    // (Z or ±hh[:mm]) gives a UTC time converted to UTC, none a local time.
    // Fractions longer than six digits are cut to microseconds. Throws
    // DecodeError on anything else.
    static DateTime parse(const QString &text);
    static std::optional<DateTime> tryParse(const QString &text);

    bool isUtc() const { return m_utc; }
    // The instant; a local time goes through the terminal's time zone.
    qint64 microsecondsSinceEpoch() const;
    DateTime toUtc() const;
    DateTime toLocal() const;
    // Millisecond precision: QDateTime keeps no microseconds.
    QDateTime toQDateTime() const;

    // 2024-05-01T13:45:10.123, or .123456 when the microseconds under the
    // millisecond are not zero; "Z" follows for a UTC time.
    QString toIso8601() const;
    static DateTime fromJson(const Json &value); // a JSON string, else DecodeError
    Json toJson() const;                         // the ISO 8601 text
    QString toText() const { return toIso8601(); }

    // By instant and UTC flag. Local times compare by their wall-clock
    // reading, which is their instant in the terminal's zone.
    friend bool operator==(const DateTime &a, const DateTime &b) = default;

private:
    DateTime(qint64 micros, bool utc) : m_micros(micros), m_utc(utc) {}
    // UTC: the instant; local: the wall-clock reading counted as if it were UTC.
    qint64 m_micros = 0;
    bool m_utc = true;

    friend size_t qHash(const DateTime &d, size_t seed = 0) noexcept { return qHashMulti(seed, d.m_micros, d.m_utc); }
};

} // namespace tolvi
