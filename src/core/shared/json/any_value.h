// SPDX-License-Identifier: Apache-2.0
#pragma once

// Any JSON value, kept exactly as read and never interpreted. The value is
// shared between copies (it never changes), so a record holding one copies
// cheaply and its header needs the JSON type by name only.

#include "core/shared/json/json_fwd.h"

#include <QString>

#include <memory>

namespace tolvi {

class AnyValue {
public:
    AnyValue(); // JSON null
    AnyValue(Json value);

    const Json &json() const;
    Json toJson() const;
    QString toText() const;

    // By value: numbers as Number (10 == 10.0), objects by their keys and
    // values whatever the order, arrays element by element.
    friend bool operator==(const AnyValue &a, const AnyValue &b);

private:
    std::shared_ptr<const Json> m_value; // never null
};

size_t qHash(const AnyValue &v, size_t seed = 0) noexcept;

} // namespace tolvi
