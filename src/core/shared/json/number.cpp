// SPDX-License-Identifier: Apache-2.0
#include "core/shared/json/number.h"

#include "core/shared/json/json.h"
#include "core/utils/checked_math.h"

#include <QHashFunctions>

#include <cmath>
#include <limits>
#include <optional>

namespace tolvi {

namespace {

// The double as an exact qint64, when it has an integral value in range.
std::optional<qint64> exactInteger(double d) {
    // 2^63 is exactly representable; every double below it and >= -2^63
    // converts without overflow.
    constexpr double kLimit = 9223372036854775808.0;
    // The bounds are uneven because -2^63 fits a qint64 and 2^63 does not. 2.5 fails the trunc
    // test; -0.0 passes and becomes 0.
    if (!std::isfinite(d) || d != std::trunc(d) || d < -kLimit || d >= kLimit)
        return std::nullopt;
    return qint64(d);
}

} // namespace

qint64 Number::toInteger() const {
    if (!m_isReal)
        return m_integer;
    // NaN compares false with both bounds below, so without this test it would reach the cast,
    // which is undefined for it.
    if (std::isnan(m_real))
        return 0;
    // The largest qint64, 2^63 - 1, has no exact double, so the test uses 2^63, the first double
    // too large to cast.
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
        // The parser stores non-negative integers as unsigned, so a plain 15 comes this way too.
        // The range is tested before the cast, which would turn 2^63 negative.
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
    if (!m_isReal)
        return QString::number(m_integer);
    // The JSON writer makes the text, so a NaN or infinite real reads "null".
    return QString::fromStdString(toJson().dump());
}

Number operator+(const Number &a, const Number &b) {
    qint64 r;
    // When the sum overflows, r is ignored and the doubles are added instead: the largest qint64
    // plus 1 gives the real 2^63. Two integers can therefore give a real, with low digits rounded
    // away.
    if (a.isInteger() && b.isInteger() && !addOverflows(a.m_integer, b.m_integer, &r))
        return Number(r);
    return Number(a.toDouble() + b.toDouble());
}

Number operator-(const Number &a, const Number &b) {
    qint64 r;
    if (a.isInteger() && b.isInteger() && !subOverflows(a.m_integer, b.m_integer, &r))
        return Number(r);
    return Number(a.toDouble() - b.toDouble());
}

Number operator*(const Number &a, const Number &b) {
    qint64 r;
    if (a.isInteger() && b.isInteger() && !mulOverflows(a.m_integer, b.m_integer, &r))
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
    // A real such as 2.5 has no exact integer, so it equals none.
    const auto exact = exactInteger(a.m_isReal ? a.m_real : b.m_real);
    return exact && *exact == integer;
}

size_t qHash(const Number &n, size_t seed) noexcept {
    if (n.isInteger())
        return ::qHash(n.toInteger(), seed);
    if (auto exact = exactInteger(n.toDouble()))
        return ::qHash(*exact, seed); // also folds -0.0 into 0
    // Only fractions, reals out of range and non-finite ones get here. They equal no integer, so
    // their hash need not match one.
    return ::qHash(n.toDouble(), seed);
}

} // namespace tolvi
