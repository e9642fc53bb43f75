#include "core/shared/json/fields.h"

#include <QByteArrayView>
#include <QDate>
#include <QTime>

#include <chrono>
#include <cmath>
#include <limits>

namespace tolvi {

namespace {

// --- Number helpers

// The double as an exact qint64, when it has an integral value in range.
std::optional<qint64> exactInteger(double d) {
    // 2^63 is exactly representable; every double below it and >= -2^63
    // converts without overflow.
    constexpr double kLimit = 9223372036854775808.0;
    if (!std::isfinite(d) || d != std::trunc(d) || d < -kLimit || d >= kLimit)
        return std::nullopt;
    return qint64(d);
}

// --- calendar arithmetic (proleptic Gregorian, astronomical years with a
// year 0 as ISO 8601 counts them)

constexpr qint64 kMicrosPerSecond = 1000000;
constexpr qint64 kMicrosPerDay = 86400 * kMicrosPerSecond;
// About 273,790 years either side of 1970: well inside qint64 microseconds.
constexpr qint64 kMaxDays = 100000000;

qint64 daysFromCivil(qint64 y, int m, int d) {
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    qint64 year;
    int month;
    int day;
};

Civil civilFromDays(qint64 z) {
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

bool isLeapYear(qint64 y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(qint64 y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
}

qint64 floorDiv(qint64 a, qint64 b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
qint64 floorMod(qint64 a, qint64 b) {
    return a - floorDiv(a, b) * b;
}

// 1970-01-01 in QDate's Julian day numbering.
constexpr qint64 kJulianDayOfEpoch = 2440588;

// Wall-clock micros (counted as if UTC) -> QDateTime in local time, ms precision.
QDateTime localQDateTime(qint64 wallMicros) {
    const qint64 days = floorDiv(wallMicros, kMicrosPerDay);
    const qint64 msOfDay = floorMod(wallMicros, kMicrosPerDay) / 1000;
    return QDateTime(QDate::fromJulianDay(days + kJulianDayOfEpoch), QTime::fromMSecsSinceStartOfDay(int(msOfDay)),
                     Qt::LocalTime);
}

// Instant (UTC micros) -> local wall-clock micros.
qint64 localWallMicros(qint64 utcMicros) {
    const qint64 ms = floorDiv(utcMicros, 1000);
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
    const qint64 days = local.date().toJulianDay() - kJulianDayOfEpoch;
    return days * kMicrosPerDay + qint64(local.time().msecsSinceStartOfDay()) * 1000 + floorMod(utcMicros, 1000);
}

// --- ISO 8601 reading

class IsoReader {
public:
    explicit IsoReader(const QString &text) : m_text(text) {}

    std::optional<DateTime> read() {
        // Date: YYYY or ±YYYYYY, then MM and DD, with or without "-".
        qint64 year = 0;
        if (peek('+') || peek('-')) {
            const bool negative = peek('-');
            ++m_pos;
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
        const bool extended = accept('-');
        auto month = digits(2);
        if (!month || (extended && !accept('-')))
            return std::nullopt;
        auto day = digits(2);
        if (!day || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(year, int(*month)))
            return std::nullopt;

        // Time: hh[:mm[:ss[.f…]]], colons as the date's dashes.
        qint64 hour = 0, minute = 0, second = 0, micros = 0;
        bool hasZone = false;
        qint64 offsetMinutes = 0;
        if (!atEnd()) {
            if (!(accept('T') || accept('t') || accept(' ')))
                return std::nullopt;
            auto h = digits(2);
            if (!h)
                return std::nullopt;
            hour = *h;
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
        if (!atEnd())
            return std::nullopt;

        const qint64 days = daysFromCivil(year, int(*month), int(*day));
        if (days > kMaxDays || days < -kMaxDays)
            return std::nullopt;
        const qint64 wall = days * kMicrosPerDay + ((hour * 60 + minute) * 60 + second) * kMicrosPerSecond + micros;
        if (hasZone)
            return DateTime::fromUtcMicroseconds(wall - offsetMinutes * 60 * kMicrosPerSecond);
        return DateTime::fromLocalMicroseconds(wall);
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    bool peek(char c) const { return !atEnd() && m_text.at(m_pos) == QLatin1Char(c); }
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
            if (n < 6) {
                micros = micros * 10 + (m_text.at(m_pos).unicode() - '0');
                ++n;
            }
            ++m_pos;
        }
        for (; n < 6; ++n)
            micros *= 10;
        return micros;
    }

    const QString &m_text;
    qsizetype m_pos = 0;
};

QString pad(qint64 value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// --- AnyValue equality and hash

// An unsigned integer beyond qint64, which no Number holds: equal only to
// the same unsigned integer.
bool isHugeUnsigned(const Json &v) {
    return v.is_number_unsigned() && v.get<quint64>() > quint64(std::numeric_limits<qint64>::max());
}

bool anyEquals(const Json &a, const Json &b) {
    if (a.is_number() && b.is_number()) {
        if (isHugeUnsigned(a) || isHugeUnsigned(b))
            return a.is_number_unsigned() && b.is_number_unsigned() && a.get<quint64>() == b.get<quint64>();
        return Number::fromJson(a) == Number::fromJson(b);
    }
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Json::value_t::object: {
        if (a.size() != b.size())
            return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            const auto other = b.find(it.key());
            if (other == b.end() || !anyEquals(it.value(), *other))
                return false;
        }
        return true;
    }
    case Json::value_t::array: {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!anyEquals(a[i], b[i]))
                return false;
        return true;
    }
    default: return a == b;
    }
}

size_t hashText(const std::string &s, size_t seed) {
    return ::qHash(QByteArrayView(s.data(), qsizetype(s.size())), seed);
}

size_t anyHash(const Json &v, size_t seed) {
    using fields::hashCombine;
    switch (v.type()) {
    case Json::value_t::null: return hashCombine(seed, 0x6e756c6cu);
    case Json::value_t::boolean: return fields::hashValue(v.get<bool>(), seed);
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        if (isHugeUnsigned(v))
            return ::qHash(v.get<quint64>(), seed);
        return qHash(Number::fromJson(v), seed);
    case Json::value_t::string: return hashText(v.get_ref<const std::string &>(), seed);
    case Json::value_t::array: {
        size_t h = hashCombine(seed, 0xa77a7u + v.size());
        for (const Json &e : v)
            h = hashCombine(h, anyHash(e, 0));
        return h;
    }
    case Json::value_t::object: {
        // Independent of key order: a sum of the entries' hashes.
        size_t sum = 0;
        for (auto it = v.begin(); it != v.end(); ++it)
            sum += hashCombine(hashText(it.key(), 0), anyHash(it.value(), 0));
        return hashCombine(seed, hashCombine(0x0b1ec7u + v.size(), sum));
    }
    default: return hashCombine(seed, std::hash<std::string>{}(v.dump()));
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Number

qint64 Number::toInteger() const {
    if (!m_isReal)
        return m_integer;
    if (std::isnan(m_real))
        return 0;
    if (m_real >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    if (m_real <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(m_real);
}

Number Number::fromJson(const Json &value) {
    switch (value.type()) {
    case Json::value_t::number_integer: return Number(value.get<qint64>());
    case Json::value_t::number_unsigned: {
        const auto u = value.get<quint64>();
        if (u > quint64(std::numeric_limits<qint64>::max()))
            throw DecodeError("integer out of range: " + value.dump());
        return Number(qint64(u));
    }
    case Json::value_t::number_float: return Number(value.get<double>());
    default: throw DecodeError(std::string("expected a number, found ") + value.type_name());
    }
}

Json Number::toJson() const {
    return m_isReal ? Json(m_real) : Json(m_integer);
}

QString Number::toText() const {
    return QString::fromStdString(toJson().dump());
}

Number operator+(const Number &a, const Number &b) {
    qint64 r;
    if (a.isInteger() && b.isInteger() && !__builtin_add_overflow(a.m_integer, b.m_integer, &r))
        return Number(r);
    return Number(a.toDouble() + b.toDouble());
}

Number operator-(const Number &a, const Number &b) {
    qint64 r;
    if (a.isInteger() && b.isInteger() && !__builtin_sub_overflow(a.m_integer, b.m_integer, &r))
        return Number(r);
    return Number(a.toDouble() - b.toDouble());
}

Number operator*(const Number &a, const Number &b) {
    qint64 r;
    if (a.isInteger() && b.isInteger() && !__builtin_mul_overflow(a.m_integer, b.m_integer, &r))
        return Number(r);
    return Number(a.toDouble() * b.toDouble());
}

bool operator==(const Number &a, const Number &b) {
    if (a.m_isReal && b.m_isReal)
        return a.m_real == b.m_real;
    if (!a.m_isReal && !b.m_isReal)
        return a.m_integer == b.m_integer;
    // One of each: equal only when the real is exactly that integer (a
    // conversion to double would make 2^53 + 1 equal 2^53).
    const qint64 integer = a.m_isReal ? b.m_integer : a.m_integer;
    const auto exact = exactInteger(a.m_isReal ? a.m_real : b.m_real);
    return exact && *exact == integer;
}

size_t qHash(const Number &n, size_t seed) noexcept {
    if (n.isInteger())
        return ::qHash(n.toInteger(), seed);
    if (auto exact = exactInteger(n.toDouble()))
        return ::qHash(*exact, seed); // also folds -0.0 into 0
    return ::qHash(n.toDouble(), seed);
}

// ---------------------------------------------------------------------------
// DateTime

DateTime DateTime::fromUtcMicroseconds(qint64 microseconds) {
    return DateTime(microseconds, true);
}

DateTime DateTime::fromLocalMicroseconds(qint64 wallClockMicroseconds) {
    return DateTime(wallClockMicroseconds, false);
}

DateTime DateTime::fromQDateTime(const QDateTime &dateTime) {
    if (dateTime.timeSpec() == Qt::LocalTime) {
        const qint64 days = dateTime.date().toJulianDay() - kJulianDayOfEpoch;
        return fromLocalMicroseconds(days * kMicrosPerDay + qint64(dateTime.time().msecsSinceStartOfDay()) * 1000);
    }
    return fromUtcMicroseconds(dateTime.toMSecsSinceEpoch() * 1000);
}

DateTime DateTime::now() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const qint64 utc = std::chrono::duration_cast<std::chrono::microseconds>(since).count();
    return fromLocalMicroseconds(localWallMicros(utc));
}

std::optional<DateTime> DateTime::tryParse(const QString &text) {
    return IsoReader(text).read();
}

DateTime DateTime::parse(const QString &text) {
    if (auto parsed = tryParse(text))
        return *parsed;
    throw DecodeError("not an ISO 8601 date: \"" + toStd(text) + "\"");
}

qint64 DateTime::microsecondsSinceEpoch() const {
    if (m_utc)
        return m_micros;
    return localQDateTime(m_micros).toMSecsSinceEpoch() * 1000 + floorMod(m_micros, 1000);
}

DateTime DateTime::toUtc() const {
    return m_utc ? *this : fromUtcMicroseconds(microsecondsSinceEpoch());
}

DateTime DateTime::toLocal() const {
    return m_utc ? fromLocalMicroseconds(localWallMicros(m_micros)) : *this;
}

QDateTime DateTime::toQDateTime() const {
    if (m_utc)
        return QDateTime::fromMSecsSinceEpoch(floorDiv(m_micros, 1000), Qt::UTC);
    return localQDateTime(m_micros);
}

QString DateTime::toIso8601() const {
    const qint64 days = floorDiv(m_micros, kMicrosPerDay);
    const qint64 ofDay = floorMod(m_micros, kMicrosPerDay);
    const Civil c = civilFromDays(days);
    const qint64 seconds = ofDay / kMicrosPerSecond;
    const qint64 subSecond = ofDay % kMicrosPerSecond;

    QString out;
    if (c.year >= 0 && c.year <= 9999)
        out = pad(c.year, 4);
    else
        out = (c.year < 0 ? QStringLiteral("-") : QStringLiteral("+")) + pad(c.year < 0 ? -c.year : c.year, 6);
    out += QLatin1Char('-') + pad(c.month, 2) + QLatin1Char('-') + pad(c.day, 2) + QLatin1Char('T') +
           pad(seconds / 3600, 2) + QLatin1Char(':') + pad(seconds / 60 % 60, 2) + QLatin1Char(':') +
           pad(seconds % 60, 2) + QLatin1Char('.');
    out += subSecond % 1000 == 0 ? pad(subSecond / 1000, 3) : pad(subSecond, 6);
    if (m_utc)
        out += QLatin1Char('Z');
    return out;
}

DateTime DateTime::fromJson(const Json &value) {
    if (!value.is_string())
        throw DecodeError(std::string("expected an ISO 8601 date text, found ") + value.type_name());
    return parse(toQString(value.get_ref<const std::string &>()));
}

// ---------------------------------------------------------------------------
// AnyValue

bool operator==(const AnyValue &a, const AnyValue &b) {
    return anyEquals(a.m_value, b.m_value);
}

size_t qHash(const AnyValue &v, size_t seed) noexcept {
    return anyHash(v.json(), seed);
}

// ---------------------------------------------------------------------------
// Field readers

namespace fields {

namespace detail {

void throwKindError(const char *key, const char *expected, const Json &found) {
    throw DecodeError(std::string("\"") + key + "\": expected " + expected + ", found " + found.type_name());
}

void rethrowInside(const char *key, std::optional<size_t> index, const DecodeError &inner) {
    std::string where = std::string("\"") + key + "\"";
    if (index)
        where += "[" + std::to_string(*index) + "]";
    throw DecodeError(where + ": " + inner.what());
}

} // namespace detail

namespace {
// The value under key, or nullptr when it is absent or null.
const Json *present(const Json &object, const char *key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}
} // namespace

void requireObject(const Json &json, const char *what) {
    if (!json.is_object())
        throw DecodeError(std::string(what) + ": expected a JSON object, found " + json.type_name());
}

std::optional<Number> readNumber(const Json &object, const char *key) {
    const Json *v = present(object, key);
    if (!v)
        return std::nullopt;
    if (!v->is_number())
        detail::throwKindError(key, "a number", *v);
    try {
        return Number::fromJson(*v);
    } catch (const DecodeError &e) {
        detail::rethrowInside(key, std::nullopt, e);
    }
}

std::optional<double> readReal(const Json &object, const char *key) {
    const Json *v = present(object, key);
    if (!v)
        return std::nullopt;
    if (!v->is_number())
        detail::throwKindError(key, "a number", *v);
    return v->get<double>();
}

std::optional<QString> readText(const Json &object, const char *key) {
    const Json *v = present(object, key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        detail::throwKindError(key, "a text", *v);
    return toQString(v->get_ref<const std::string &>());
}

std::optional<bool> readFlag(const Json &object, const char *key) {
    const Json *v = present(object, key);
    if (!v)
        return std::nullopt;
    if (!v->is_boolean())
        detail::throwKindError(key, "true or false", *v);
    return v->get<bool>();
}

std::optional<DateTime> readDate(const Json &object, const char *key) {
    const Json *v = present(object, key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        detail::throwKindError(key, "an ISO 8601 date text", *v);
    try {
        return DateTime::parse(toQString(v->get_ref<const std::string &>()));
    } catch (const DecodeError &e) {
        detail::rethrowInside(key, std::nullopt, e);
    }
}

std::optional<AnyValue> readAny(const Json &object, const char *key) {
    const Json *v = present(object, key);
    if (!v)
        return std::nullopt;
    return AnyValue(*v);
}

} // namespace fields
} // namespace tolvi
