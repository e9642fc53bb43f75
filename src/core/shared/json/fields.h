// SPDX-License-Identifier: Apache-2.0
#pragma once

// Reading and writing the fields of every record that travels as JSON (menu,
// invoices, invoice details). A field is a Number, a DateTime, an AnyValue, a
// text, a flag, a real, a nested record or a list of records.
//
// Every field of a record is optional: an absent or null key reads as no
// value, and no value is written back as null (or left out, for records whose
// encoder skips empty fields). Records hash their fields with field_hash.h.

#include "core/shared/json/any_value.h"
#include "core/shared/json/date_time.h"
#include "core/shared/json/field_hash.h"
#include "core/shared/json/json.h"
#include "core/shared/json/number.h"

#include <concepts>
#include <optional>
#include <vector>

namespace tolvi {

// ---------------------------------------------------------------------------
// Reading and writing record fields

// A record that reads itself from a JSON object.
template <typename R>
concept JsonReadable = requires(const Json &j) {
    { R::fromJson(j) } -> std::same_as<R>;
};

// A record that reads itself from a JSON object and writes itself back.
template <typename R>
concept JsonRecord = JsonReadable<R> && requires(const R &r) {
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
template <JsonReadable R> std::optional<std::vector<R>> readList(const Json &object, const char *key);
// One nested object of record R.
template <JsonReadable R> std::optional<R> readRecord(const Json &object, const char *key);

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
template <JsonReadable R> void read(const Json &o, const char *key, std::optional<std::vector<R>> &out) {
    out = readList<R>(o, key);
}
template <JsonReadable R> void read(const Json &o, const char *key, std::optional<R> &out) {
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

// --- template definitions

namespace detail {
[[noreturn]] void throwKindError(const char *key, const char *expected, const Json &found);
[[noreturn]] void rethrowInside(const char *key, std::optional<size_t> index, const DecodeError &inner);
} // namespace detail

template <JsonReadable R> std::optional<std::vector<R>> readList(const Json &object, const char *key) {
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

template <JsonReadable R> std::optional<R> readRecord(const Json &object, const char *key) {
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
