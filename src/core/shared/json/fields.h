#pragma once

// The field kinds of every record that travels as JSON (menu, invoices,
// invoice details) and the helpers that read and write them.
//
//   Number    a JSON number kept as read: integer or real
//   DateTime  an ISO 8601 date-time, microsecond precision, UTC or local
//   AnyValue  any JSON value, kept exactly as read and never interpreted
//
// Every field of a record is optional: an absent or null key reads as no
// value, and no value is written back as null (or left out, for records whose
// encoder skips empty fields).

#include "core/shared/json/json.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QString>

#include <concepts>
#include <optional>
#include <tuple>
#include <vector>

namespace tolvi {

// ---------------------------------------------------------------------------
// Number

class Number {
public:
    constexpr Number() = default; // the integer 0
    template <std::integral T>
    requires(!std::same_as<T, bool>) constexpr Number(T value) : m_isReal(false), m_integer(qint64(value)) {}
    template <std::floating_point T> constexpr Number(T value) : m_isReal(true), m_real(double(value)) {}

    bool isInteger() const { return !m_isReal; }
    bool isReal() const { return m_isReal; }
    double toDouble() const { return m_isReal ? m_real : double(m_integer); }
    // The integer as is; a real truncated toward zero (saturating).
    qint64 toInteger() const;

    // Throws DecodeError when the value is not a number, or an integer
    // beyond the signed 64-bit range.
    static Number fromJson(const Json &value);
    // An integer as digits, a real as the shortest text that reads back to
    // the same value ("15.0", "0.1", "1e+16").
    Json toJson() const;
    QString toText() const;

    // Integer with integer stays an integer; anything with a real is a real.
    friend Number operator+(const Number &a, const Number &b);
    friend Number operator-(const Number &a, const Number &b);
    friend Number operator*(const Number &a, const Number &b);

    // By value: 10 == 10.0.
    friend bool operator==(const Number &a, const Number &b);

private:
    bool m_isReal = false;
    qint64 m_integer = 0;
    double m_real = 0.0;
};

// Agrees with ==: a real with an integral value hashes as that integer.
size_t qHash(const Number &n, size_t seed = 0) noexcept;

// ---------------------------------------------------------------------------
// DateTime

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
    Json toJson() const { return toStd(toIso8601()); }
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

// ---------------------------------------------------------------------------
// AnyValue

class AnyValue {
public:
    AnyValue() = default; // JSON null
    AnyValue(Json value) : m_value(std::move(value)) {}

    const Json &json() const { return m_value; }
    Json toJson() const { return m_value; }
    QString toText() const { return dumpJson(m_value); }

    // By value: numbers as Number (10 == 10.0), objects by their keys and
    // values whatever the order, arrays element by element.
    friend bool operator==(const AnyValue &a, const AnyValue &b);

private:
    Json m_value;
};

size_t qHash(const AnyValue &v, size_t seed = 0) noexcept;

// ---------------------------------------------------------------------------
// Reading and writing record fields

// A record that reads itself from a JSON object and writes itself back.
template <typename R>
concept JsonRecord = requires(const Json &j, const R &r) {
    { R::fromJson(j) } -> std::same_as<R>;
    { r.toJson() } -> std::convertible_to<Json>;
};

namespace fields {

// Throws DecodeError unless json is an object; what names the record.
void requireObject(const Json &json, const char *what);

// Each reader returns no value for an absent or null key and throws
// DecodeError naming the key when the value has another kind.
std::optional<Number> readNumber(const Json &object, const char *key);
std::optional<double> readReal(const Json &object, const char *key); // any number, as a double
std::optional<QString> readText(const Json &object, const char *key);
std::optional<bool> readFlag(const Json &object, const char *key);
std::optional<DateTime> readDate(const Json &object, const char *key);
std::optional<AnyValue> readAny(const Json &object, const char *key);

// An array whose elements are objects of record R, decoded in order. Errors
// inside an element carry its position: "Specifications"[1]: ...
template <JsonRecord R> std::optional<std::vector<R>> readList(const Json &object, const char *key);
// One nested object of record R.
template <JsonRecord R> std::optional<R> readRecord(const Json &object, const char *key);

// The same readers chosen by the field's type (a double field is a real).
inline void read(const Json &o, const char *key, std::optional<Number> &out) {
    out = readNumber(o, key);
}
inline void read(const Json &o, const char *key, std::optional<double> &out) {
    out = readReal(o, key);
}
inline void read(const Json &o, const char *key, std::optional<QString> &out) {
    out = readText(o, key);
}
inline void read(const Json &o, const char *key, std::optional<bool> &out) {
    out = readFlag(o, key);
}
inline void read(const Json &o, const char *key, std::optional<DateTime> &out) {
    out = readDate(o, key);
}
inline void read(const Json &o, const char *key, std::optional<AnyValue> &out) {
    out = readAny(o, key);
}
template <JsonRecord R> void read(const Json &o, const char *key, std::optional<std::vector<R>> &out) {
    out = readList<R>(o, key);
}
template <JsonRecord R> void read(const Json &o, const char *key, std::optional<R> &out) {
    out = readRecord<R>(o, key);
}

// JSON of one field value; no value gives null.
inline Json toJson(const Number &v) {
    return v.toJson();
}
inline Json toJson(double v) {
    return Json(v);
}
inline Json toJson(const QString &v) {
    return Json(toStd(v));
}
inline Json toJson(bool v) {
    return Json(v);
}
inline Json toJson(const DateTime &v) {
    return v.toJson();
}
inline Json toJson(const AnyValue &v) {
    return v.toJson();
}
template <JsonRecord R> Json toJson(const R &record) {
    return record.toJson();
}
template <typename T> Json toJson(const std::vector<T> &list) {
    Json array = Json::array();
    for (const T &e : list)
        array.push_back(toJson(e));
    return array;
}
template <typename T> Json toJson(const std::optional<T> &v) {
    return v ? toJson(*v) : Json(nullptr);
}

// Writes object[key]: the value, or null when there is none.
template <typename T> void write(Json &object, const char *key, const std::optional<T> &value) {
    object[key] = toJson(value);
}
// Writes object[key] only when there is a value.
template <typename T> void writeIfPresent(Json &object, const char *key, const std::optional<T> &value) {
    if (value)
        object[key] = toJson(*value);
}

// Converts a list of one record kind into another, element by element
// (model -> entity and back); no list stays no list.
template <typename To, typename From, typename Convert>
std::optional<std::vector<To>> mapList(const std::optional<std::vector<From>> &list, Convert &&convert) {
    if (!list)
        return std::nullopt;
    std::vector<To> out;
    out.reserve(list->size());
    for (const From &e : *list)
        out.push_back(convert(e));
    return out;
}

// --- hashing of field values, agreeing with their ==

inline size_t hashCombine(size_t seed, size_t h) noexcept {
    return seed ^ (h + size_t(0x9e3779b97f4a7c15ULL) + (seed << 6) + (seed >> 2));
}

template <typename T> size_t hashValue(const T &v, size_t seed);
template <typename T> size_t hashValue(const std::optional<T> &v, size_t seed);
template <typename T> size_t hashValue(const std::vector<T> &v, size_t seed);
inline size_t hashValue(bool v, size_t seed) {
    return hashCombine(seed, v ? 0x5bd1e995u : 0x27d4eb2du);
}

template <typename T> size_t hashValue(const T &v, size_t seed) {
    using ::qHash;
    return qHash(v, seed);
}
template <typename T> size_t hashValue(const std::optional<T> &v, size_t seed) {
    return v ? hashValue(*v, hashCombine(seed, 1)) : hashCombine(seed, 0);
}
template <typename T> size_t hashValue(const std::vector<T> &v, size_t seed) {
    size_t h = hashCombine(seed, v.size());
    for (const T &e : v)
        h = hashCombine(h, hashValue(e, 0));
    return h;
}

// Hash of the fields of a std::tie(...), in order.
template <typename... T> size_t hashFields(const std::tuple<T...> &fields, size_t seed) {
    return std::apply(
        [seed](const auto &...f) {
            size_t h = seed;
            ((h = hashCombine(h, hashValue(f, 0))), ...);
            return h;
        },
        fields);
}

// --- template definitions

namespace detail {
[[noreturn]] void throwKindError(const char *key, const char *expected, const Json &found);
[[noreturn]] void rethrowInside(const char *key, std::optional<size_t> index, const DecodeError &inner);
} // namespace detail

template <JsonRecord R> std::optional<std::vector<R>> readList(const Json &object, const char *key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (!it->is_array())
        detail::throwKindError(key, "an array of objects", *it);
    std::vector<R> out;
    out.reserve(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
        const Json &element = (*it)[i];
        try {
            requireObject(element, "element");
            out.push_back(R::fromJson(element));
        } catch (const DecodeError &e) {
            detail::rethrowInside(key, i, e);
        }
    }
    return out;
}

template <JsonRecord R> std::optional<R> readRecord(const Json &object, const char *key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (!it->is_object())
        detail::throwKindError(key, "an object", *it);
    try {
        return R::fromJson(*it);
    } catch (const DecodeError &e) {
        detail::rethrowInside(key, std::nullopt, e);
    }
}

} // namespace fields
} // namespace tolvi
