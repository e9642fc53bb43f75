// SPDX-License-Identifier: Apache-2.0
#include "core/shared/json/any_value.h"

#include "core/shared/json/field_hash.h"
#include "core/shared/json/json.h"
#include "core/shared/json/number.h"

#include <QByteArrayView>

#include <functional>
#include <limits>

namespace tolvi {

namespace {

// An unsigned integer beyond qint64, which no Number holds: equal only to
// the same unsigned integer.
bool isHugeUnsigned(const Json &v) {
    // The size check is needed because a small value such as 5 may also be stored as unsigned, and
    // that one does fit a Number.
    return v.is_number_unsigned() && v.get<quint64>() > quint64(std::numeric_limits<qint64>::max());
}

// Numbers are handled before the type check, since 10 and 10.0 have different JSON types and would
// be refused there.
bool anyEquals(const Json &a, const Json &b) {
    if (a.is_number() && b.is_number()) {
        // Must come before Number::fromJson, which cannot represent such a value. One huge operand
        // is enough to rule out equality with a signed integer or a float.
        if (isHugeUnsigned(a) || isHugeUnsigned(b))
            return a.is_number_unsigned() && b.is_number_unsigned() && a.get<quint64>() == b.get<quint64>();
        return Number::fromJson(a) == Number::fromJson(b);
    }
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Json::value_t::object: {
        // Keys are unique within an object, so equal sizes plus every key of a found in b with an
        // equal value leave no room for extra keys in b.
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
    // Hashes the UTF-8 bytes over their full length, without converting to QString first.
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
        // The same split as in anyEquals: numbers that compare as Number are hashed as Number, so
        // 10 and 10.0 go through the same hash.
        if (isHugeUnsigned(v))
            return ::qHash(v.get<quint64>(), seed);
        return qHash(Number::fromJson(v), seed);
    case Json::value_t::string: return hashText(v.get_ref<const std::string &>(), seed);
    case Json::value_t::array: {
        // The length goes in first and each element is then chained onto h, so the order of
        // elements matters, as it does in anyEquals.
        size_t h = hashCombine(seed, 0xa77a7u + v.size());
        for (const Json &e : v)
            h = hashCombine(h, anyHash(e, 0));
        return h;
    }
    case Json::value_t::object: {
        // Independent of key order: a sum of the entries' hashes.
        size_t sum = 0;
        // Key and value are combined before the addition, so {"a":1,"b":2} and {"a":2,"b":1} add
        // different terms. The unsigned sum may wrap around, which is well defined.
        for (auto it = v.begin(); it != v.end(); ++it)
            sum += hashCombine(hashText(it.key(), 0), anyHash(it.value(), 0));
        return hashCombine(seed, hashCombine(0x0b1ec7u + v.size(), sum));
    }
    default: return hashCombine(seed, std::hash<std::string>{}(v.dump()));
    }
}

// One null shared by every AnyValue made without a value.
const std::shared_ptr<const Json> &sharedNull() {
    // A function-local static is built once, on first use, even with several threads. Later
    // default-made values cost no allocation, only a reference count.
    static const std::shared_ptr<const Json> null = std::make_shared<const Json>();
    return null;
}

} // namespace

AnyValue::AnyValue() : m_value(sharedNull()) {}

AnyValue::AnyValue(Json value) : m_value(std::make_shared<const Json>(std::move(value))) {}

// The reference stays valid only while some AnyValue still shares this value; toJson() gives an
// independent copy instead.
const Json &AnyValue::json() const {
    return *m_value;
}

Json AnyValue::toJson() const {
    return *m_value;
}

QString AnyValue::toText() const {
    return dumpJson(*m_value);
}

bool operator==(const AnyValue &a, const AnyValue &b) {
    // Copies share one pointer, so comparing them ends here without walking the whole tree.
    return a.m_value == b.m_value || anyEquals(*a.m_value, *b.m_value);
}

size_t qHash(const AnyValue &v, size_t seed) noexcept {
    return anyHash(v.json(), seed);
}

} // namespace tolvi
