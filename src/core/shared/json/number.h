// SPDX-License-Identifier: Apache-2.0
#pragma once

// A JSON number kept as read: integer or real.

#include "core/shared/json/json_fwd.h"

#include <QString>

#include <concepts>

namespace tolvi {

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

} // namespace tolvi
