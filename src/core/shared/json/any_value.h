// SPDX-License-Identifier: Apache-2.0
#pragma once

// Any JSON value, kept exactly as read and never interpreted.

#include "core/shared/json/json.h"

#include <QString>

namespace tolvi {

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

} // namespace tolvi
