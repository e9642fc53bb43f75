// SPDX-License-Identifier: Apache-2.0
#pragma once

// Hashing of record field values, agreeing with their ==: records hash the
// fields they compare with fields::hashFields(std::tie(...), seed), or all
// the fields of their table (field_table.h) with fields::hashRecord.

#include "core/shared/json/field_table.h"

#include <QHashFunctions>

#include <optional>
#include <tuple>
#include <vector>

namespace tolvi::fields {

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

// Hash of the fields the record's table compares (field_table.h), in
// order; agrees with equalFields.
template <HasFieldTable R> size_t hashRecord(const R &record, size_t seed) {
    size_t h = seed;
    forEachField(record, [&h](const auto &f, const auto &value) {
        if (f.compared)
            h = hashCombine(h, hashValue(value, 0));
    });
    return h;
}

} // namespace tolvi::fields
