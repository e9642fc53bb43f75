// SPDX-License-Identifier: Apache-2.0
#include "core/shared/json/date_time.h"

#include "core/shared/json/json.h"

#include <QDate>
#include <QTime>

#include <chrono>

namespace tolvi {

namespace {

// --- calendar arithmetic (proleptic Gregorian, astronomical years with a
// year 0 as ISO 8601 counts them)

constexpr qint64 kMicrosPerSecond = 1000000;
constexpr qint64 kMicrosPerDay = 86400 * kMicrosPerSecond;
// About 273,790 years either side of 1970: well inside qint64 microseconds.
constexpr qint64 kMaxDays = 100000000;

// Days from 1970-01-01 to the given date, negative before it. Years are counted from 1 March, so a
// leap day falls at the end of its year. For 1970-01-01 y becomes 1969, era 4, yoe 369, doy 306
// and doe 135080, and 4 * 146097 + 135080 - 719468 is 0.
qint64 daysFromCivil(qint64 y, int m, int d) {
    y -= m <= 2;
    // Rounds down for negative years too: -1 gives era -1 and yoe 399, where plain division would
    // give era 0 and a negative yoe.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    // (153 * n + 2) / 5 is the number of days before month n counted from March: 0, 31, 61 for
    // March, April, May.
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    qint64 year;
    int month;
    int day;
};

// The inverse of daysFromCivil. Day 0 gives era 4, doe 135080, yoe 369, doy 306 and mp 10, hence 1
// January, and the year is raised to 1970.
Civil civilFromDays(qint64 z) {
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. Without the last term the final day of an
    // era, 146096, would give year 400 instead of 399.
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    return {yoe + era * 400 + (m <= 2), m, d};
}

bool isLeapYear(qint64 y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1 to 12, as it indexes the table.
int daysInMonth(qint64 y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
}

qint64 floorDiv(qint64 a, qint64 b) {
    // Built-in division cuts towards zero; one is taken off when there is a remainder and the
    // signs differ, so -1 by 1000 gives -1, not 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
qint64 floorMod(qint64 a, qint64 b) {
    // For a positive b the result lies in 0 to b - 1: -1 by 1000 gives 999. Times before 1970
    // therefore still get a proper time of day.
    return a - floorDiv(a, b) * b;
}

// 1970-01-01 in QDate's Julian day numbering.
constexpr qint64 kJulianDayOfEpoch = 2440588;

// Wall-clock micros (counted as if UTC) -> QDateTime in local time, ms precision.
QDateTime localQDateTime(qint64 wallMicros) {
    // One microsecond before the epoch, -1, becomes day -1 and millisecond 86399999 of that day.
    const qint64 days = floorDiv(wallMicros, kMicrosPerDay);
    const qint64 msOfDay = floorMod(wallMicros, kMicrosPerDay) / 1000;
    return QDateTime(QDate::fromJulianDay(days + kJulianDayOfEpoch), QTime::fromMSecsSinceStartOfDay(int(msOfDay)),
                     Qt::LocalTime);
}

// Instant (UTC micros) -> local wall-clock micros.
qint64 localWallMicros(qint64 utcMicros) {
    // QDateTime holds milliseconds only, so the microseconds below them are set aside here and
    // added back at the end: -1 splits into -1 ms and 999 µs.
    const qint64 ms = floorDiv(utcMicros, 1000);
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
    const qint64 days = local.date().toJulianDay() - kJulianDayOfEpoch;
    return days * kMicrosPerDay + qint64(local.time().msecsSinceStartOfDay()) * 1000 + floorMod(utcMicros, 1000);
}

// --- ISO 8601 reading

class IsoReader {
public:
    explicit IsoReader(const QString &text) : m_text(text) {}

    // Reads strictly from left to right and gives up with nullopt at the first thing that does not
    // fit. An IsoReader is good for one read, since m_pos is not reset.
    std::optional<DateTime> read() {
        // Date: YYYY or ±YYYYYY, then MM and DD, with or without "-".
        qint64 year = 0;
        if (peek('+') || peek('-')) {
            const bool negative = peek('-');
            ++m_pos;
            // A signed year needs exactly six digits, so "+2024-05-01" is refused.
            auto y = digits(6);
            if (!y)
                return std::nullopt;
            year = negative ? -*y : *y;
        } else {
            auto y = digits(4);
            if (!y)
                return std::nullopt;
            year = *y;
        }
        // The first dash settles the form for the rest: with it the second dash and the colons of
        // the time are required, without it they are refused, so "2024-0501" fails.
        const bool extended = accept('-');
        auto month = digits(2);
        if (!month || (extended && !accept('-')))
            return std::nullopt;
        auto day = digits(2);
        // The month range is tested before daysInMonth is called, which would otherwise read
        // outside its table.
        if (!day || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(year, int(*month)))
            return std::nullopt;

        // Time: hh[:mm[:ss[.f…]]], colons as the date's dashes.
        qint64 hour = 0, minute = 0, second = 0, micros = 0;
        bool hasZone = false;
        qint64 offsetMinutes = 0;
        // When only a date is given, the zeros above stay, which makes it midnight, local.
        if (!atEnd()) {
            if (!(accept('T') || accept('t') || accept(' ')))
                return std::nullopt;
            auto h = digits(2);
            if (!h)
                return std::nullopt;
            hour = *h;
            // The time may stop after the hour or the minute; the fields not given stay 0.
            if (timeFieldFollows(extended)) {
                auto mi = digits(2);
                if (!mi)
                    return std::nullopt;
                minute = *mi;
                if (timeFieldFollows(extended)) {
                    auto s = digits(2);
                    if (!s)
                        return std::nullopt;
                    second = *s;
                    if (accept('.') || accept(',')) {
                        auto f = fraction();
                        if (!f)
                            return std::nullopt;
                        micros = *f;
                    }
                }
            }
            // Hour 24 and a leap second of 60 are refused.
            if (hour > 23 || minute > 59 || second > 59)
                return std::nullopt;

            // Zone: Z, or ±hh, ±hh:mm, ±hhmm.
            if (accept('Z') || accept('z')) {
                hasZone = true;
            } else if (peek('+') || peek('-')) {
                const int sign = peek('-') ? -1 : 1;
                ++m_pos;
                auto oh = digits(2);
                if (!oh)
                    return std::nullopt;
                qint64 om = 0;
                const bool colon = accept(':');
                // The zone's colon does not depend on the form of the date. Once it is there, two
                // minute digits must follow; ±hh alone means zero minutes.
                if (colon || isDigit(m_pos)) {
                    auto m = digits(2);
                    if (!m)
                        return std::nullopt;
                    om = *m;
                }
                if (*oh > 23 || om > 59)
                    return std::nullopt;
                hasZone = true;
                offsetMinutes = sign * (*oh * 60 + om);
            }
        }
        // Catches leftover text, including a colon in a basic-form time, as in "20240501T13:45".
        if (!atEnd())
            return std::nullopt;

        const qint64 days = daysFromCivil(year, int(*month), int(*day));
        // Has to come before the multiplication below: a six-digit year can lie some 365 million
        // days away, which overflows qint64 in microseconds. At the limit the product is 8.64e18,
        // still below about 9.22e18.
        if (days > kMaxDays || days < -kMaxDays)
            return std::nullopt;
        const qint64 wall = days * kMicrosPerDay + ((hour * 60 + minute) * 60 + second) * kMicrosPerSecond + micros;
        // The offset is subtracted to reach UTC: 13:45 at +03:00 is 10:45Z.
        if (hasZone)
            return DateTime::fromUtcMicroseconds(wall - offsetMinutes * 60 * kMicrosPerSecond);
        return DateTime::fromLocalMicroseconds(wall);
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    bool peek(char c) const { return !atEnd() && m_text.at(m_pos) == QLatin1Char(c); }
    // Moves on only when the character matches, so alternatives can be tried one after the other.
    bool accept(char c) {
        if (!peek(c))
            return false;
        ++m_pos;
        return true;
    }
    // ASCII digits only: other scripts' digits are not ISO 8601.
    bool isDigit(qsizetype at) const {
        return at < m_text.size() && m_text.at(at) >= QLatin1Char('0') && m_text.at(at) <= QLatin1Char('9');
    }
    // Reads exactly count digits. On failure m_pos may be left partway, which is harmless because
    // read() then gives up altogether.
    std::optional<qint64> digits(int count) {
        qint64 value = 0;
        for (int i = 0; i < count; ++i) {
            if (!isDigit(m_pos))
                return std::nullopt;
            value = value * 10 + (m_text.at(m_pos).unicode() - '0');
            ++m_pos;
        }
        return value;
    }
    // After a field of the time: does another field follow? In the extended
    // form it is introduced by ":", in the basic form it starts with a digit.
    bool timeFieldFollows(bool extended) { return extended ? accept(':') : isDigit(m_pos); }
    // One or more digits; the first six are the microseconds, the rest cut.
    std::optional<qint64> fraction() {
        if (!isDigit(m_pos))
            return std::nullopt;
        qint64 micros = 0;
        int n = 0;
        while (isDigit(m_pos)) {
            // Digits after the sixth are still consumed, or the end check in read() would refuse
            // the text. They are cut, not rounded: .1234567 gives 123456.
            if (n < 6) {
                micros = micros * 10 + (m_text.at(m_pos).unicode() - '0');
                ++n;
            }
            ++m_pos;
        }
        // Scales a short fraction up to microseconds: .5 gives 500000.
        for (; n < 6; ++n)
            micros *= 10;
        return micros;
    }

    // A reference, so the text must outlive the reader; tryParse uses the reader within one
    // expression.
    const QString &m_text;
    qsizetype m_pos = 0;
};

// Writes a number that is not negative with at least `width` digits.
void putPadded(char16_t *&out, qint64 value, int width) {
    // Digits come out lowest first and are copied back in reverse. Twenty places are enough for
    // the 19 digits of the largest qint64.
    char16_t digits[20];
    int n = 0;
    // The loop body runs once even for 0, which must still give one digit.
    do {
        digits[n++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = n; i < width; ++i)
        *out++ = u'0';
    while (n > 0)
        *out++ = digits[--n];
}

} // namespace

DateTime DateTime::fromUtcMicroseconds(qint64 microseconds) {
    return DateTime(microseconds, true);
}

DateTime DateTime::fromLocalMicroseconds(qint64 wallClockMicroseconds) {
    return DateTime(wallClockMicroseconds, false);
}

DateTime DateTime::fromQDateTime(const QDateTime &dateTime) {
    // Local time keeps its date and clock reading as shown, with no trip through the time zone;
    // other kinds are reduced to their instant below.
    if (dateTime.timeSpec() == Qt::LocalTime) {
        const qint64 days = dateTime.date().toJulianDay() - kJulianDayOfEpoch;
        return fromLocalMicroseconds(days * kMicrosPerDay + qint64(dateTime.time().msecsSinceStartOfDay()) * 1000);
    }
    return fromUtcMicroseconds(dateTime.toMSecsSinceEpoch() * 1000);
}

DateTime DateTime::now() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const qint64 utc = std::chrono::duration_cast<std::chrono::microseconds>(since).count();
    // The system clock counts in UTC, so the instant is turned into the local clock reading before
    // it is stored as local.
    return fromLocalMicroseconds(localWallMicros(utc));
}

std::optional<DateTime> DateTime::tryParse(const QString &text) {
    return IsoReader(text).read();
}

DateTime DateTime::parse(const QString &text) {
    // Both entry points share one grammar and differ only in how they report failure.
    if (auto parsed = tryParse(text))
        return *parsed;
    throw DecodeError("not an ISO 8601 date: \"" + toStd(text) + "\"");
}

qint64 DateTime::microsecondsSinceEpoch() const {
    if (m_utc)
        return m_micros;
    // QDateTime applies the time zone but drops the microseconds below the millisecond, so they
    // are added back from the stored reading.
    return localQDateTime(m_micros).toMSecsSinceEpoch() * 1000 + floorMod(m_micros, 1000);
}

DateTime DateTime::toUtc() const {
    return m_utc ? *this : fromUtcMicroseconds(microsecondsSinceEpoch());
}

DateTime DateTime::toLocal() const {
    // Stores the clock reading the zone shows at that instant, not the instant itself, so m_micros
    // changes by the zone's offset.
    return m_utc ? fromLocalMicroseconds(localWallMicros(m_micros)) : *this;
}

QDateTime DateTime::toQDateTime() const {
    // Rounds down, so -1 µs becomes -1 ms; plain division would give 0, a later instant.
    if (m_utc)
        return QDateTime::fromMSecsSinceEpoch(floorDiv(m_micros, 1000), Qt::UTC);
    return localQDateTime(m_micros);
}

QString DateTime::toIso8601() const {
    // Writes the stored reading as it stands: UTC for a UTC value, the wall clock for a local one.
    // No zone conversion takes place here.
    const qint64 days = floorDiv(m_micros, kMicrosPerDay);
    const qint64 ofDay = floorMod(m_micros, kMicrosPerDay);
    const Civil c = civilFromDays(days);
    // ofDay is never negative thanks to floorMod, so plain division is right here and putPadded's
    // precondition holds.
    const qint64 seconds = ofDay / kMicrosPerSecond;
    const qint64 subSecond = ofDay % kMicrosPerSecond;

    // Written digit by digit: the logs write thousands of these for a menu.
    char16_t buffer[64];
    // The longest text, with a signed six-digit year, microseconds and Z, takes 30 characters, so
    // the buffer has room to spare.
    char16_t *out = buffer;
    // Other years take a sign and six digits, the form IsoReader expects: 12000 is written
    // +012000.
    if (c.year >= 0 && c.year <= 9999) {
        putPadded(out, c.year, 4);
    } else {
        *out++ = c.year < 0 ? u'-' : u'+';
        putPadded(out, c.year < 0 ? -qint64(c.year) : qint64(c.year), 6);
    }
    *out++ = u'-';
    putPadded(out, c.month, 2);
    *out++ = u'-';
    putPadded(out, c.day, 2);
    *out++ = u'T';
    putPadded(out, seconds / 3600, 2);
    *out++ = u':';
    putPadded(out, seconds / 60 % 60, 2);
    *out++ = u':';
    putPadded(out, seconds % 60, 2);
    *out++ = u'.';
    // 123000 is written as 123 and 123456 in full, so no microseconds are lost.
    if (subSecond % 1000 == 0)
        putPadded(out, subSecond / 1000, 3);
    else
        putPadded(out, subSecond, 6);
    // The missing Z is what makes a local time come back as local when the text is parsed.
    if (m_utc)
        *out++ = u'Z';
    // QString copies the characters, so the stack buffer may go away afterwards.
    return QString(reinterpret_cast<const QChar *>(buffer), out - buffer);
}

DateTime DateTime::fromJson(const Json &value) {
    // Checked first because get_ref on a value that is not a string throws the JSON library's own
    // exception instead of a DecodeError.
    if (!value.is_string())
        throw DecodeError(std::string("expected an ISO 8601 date text, found ") + value.type_name());
    return parse(toQString(value.get_ref<const std::string &>()));
}

Json DateTime::toJson() const {
    return toStd(toIso8601());
}

} // namespace tolvi
