// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/resources/api/failure.h"

#include <utility>
#include <variant>

namespace tolvi {

// A two-sided result: the left side a failure, the right side a value.
template <typename L, typename R> class Either {
public:
    static Either left(L l) { return Either(std::in_place_index<0>, std::move(l)); }
    static Either right(R r) { return Either(std::in_place_index<1>, std::move(r)); }

    bool isLeft() const { return m_value.index() == 0; }
    bool isRight() const { return m_value.index() == 1; }
    const L &leftValue() const { return std::get<0>(m_value); }
    const R &rightValue() const { return std::get<1>(m_value); }
    R &rightValue() { return std::get<1>(m_value); }

    // One handler per side; both must return the same type.
    template <typename FL, typename FR> auto fold(FL &&onLeft, FR &&onRight) const {
        return isLeft() ? std::forward<FL>(onLeft)(leftValue()) : std::forward<FR>(onRight)(rightValue());
    }

    bool operator==(const Either &) const = default;

private:
    template <std::size_t I, typename V> Either(std::in_place_index_t<I> i, V &&v) : m_value(i, std::forward<V>(v)) {}
    std::variant<L, R> m_value;
};

template <typename T> using Result = Either<Failure, T>;

} // namespace tolvi
