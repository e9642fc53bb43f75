// SPDX-License-Identifier: Apache-2.0
#include "core/shared/json/fields.h"

namespace tolvi {

namespace fields {

namespace detail {

// Throws on every call, and the readers count on that: they go on to use the value as the expected
// kind. A text under Id gives: "Id": expected a number, found string.
void throwKindError(const char *key, const char *expected, const Json &found) {
    throw DecodeError(std::string("\"") + key + "\": expected " + expected + ", found " + found.type_name());
}

// Puts the outer place in front of the inner message, so nested calls build a path from the
// outside in. Key SpecificationDetails with index 2 gives "SpecificationDetails"[2]: followed by
// the inner text.
void rethrowInside(const char *key, std::optional<size_t> index, const DecodeError &inner) {
    std::string where = std::string("\"") + key + "\"";
    if (index) {
        // Appended piece by piece: GCC 12 at -O3 takes "[" + std::to_string(...)
        // for an overlapping copy (a false -Wrestrict inside libstdc++).
        where += '[';
        where += std::to_string(*index);
        where += ']';
    }
    throw DecodeError(where + ": " + inner.what());
}

} // namespace detail

namespace {
// The value under key, or nullptr when it is absent or null.
const Json *present(const Json &object, const char *key) {
    // On a value that is not an object find() gives end(), so every field would seem absent;
    // requireObject is what turns that case into an error.
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    // Points into object, so it is valid only while object lives and is not changed.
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
    // No conversion is attempted: the text "5" is an error, not the number 5.
    if (!v->is_number())
        detail::throwKindError(key, "a number", *v);
    try {
        // Even a JSON number can be refused, as an unsigned integer beyond qint64 does not fit a
        // Number. The handler adds the key, which Number does not know.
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
    // Whole numbers are accepted too, but beyond 2^53 a double may round them.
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
    // 0 and 1 are refused as well; only JSON true and false count.
    if (!v->is_boolean())
        detail::throwKindError(key, "true or false", *v);
    return v->get<bool>();
}

std::optional<DateTime> readDate(const Json &object, const char *key) {
    const Json *v = present(object, key);
    if (!v)
        return std::nullopt;
    // Tested here rather than through DateTime::fromJson, so that the message names the key.
    if (!v->is_string())
        detail::throwKindError(key, "an ISO 8601 date text", *v);
    try {
        return DateTime::parse(toQString(v->get_ref<const std::string &>()));
    } catch (const DecodeError &e) {
        // The parse error quotes only the text it refused; this adds the key it was found under.
        detail::rethrowInside(key, std::nullopt, e);
    }
}

std::optional<AnyValue> readAny(const Json &object, const char *key) {
    const Json *v = present(object, key);
    // A JSON null ends up as no value, so an AnyValue returned from here is never null at its top
    // level.
    if (!v)
        return std::nullopt;
    // Copies the value out of object, so the result does not depend on the parsed document staying
    // alive.
    return AnyValue(*v);
}

} // namespace fields
} // namespace tolvi
