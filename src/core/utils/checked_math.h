// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QtNumeric>

namespace tolvi {

// Integer arithmetic that reports overflow instead of wrapping: each answers
// true when the exact result does not fit in T (`*result` is then
// unspecified). The compilers that have overflow built-ins (GCC, Clang) use
// them; any other uses Qt's portable implementation.
template <typename T> bool addOverflows(T a, T b, T *result) {
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_add_overflow(a, b, result);
#else
    return qAddOverflow(a, b, result);
#endif
}

template <typename T> bool subOverflows(T a, T b, T *result) {
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_sub_overflow(a, b, result);
#else
    return qSubOverflow(a, b, result);
#endif
}

template <typename T> bool mulOverflows(T a, T b, T *result) {
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_mul_overflow(a, b, result);
#else
    return qMulOverflow(a, b, result);
#endif
}

} // namespace tolvi
