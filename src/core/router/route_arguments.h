// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <memory>

namespace tolvi {

// The argument record of a route. Each record type derives from this; a
// route reads its record with RouteArguments::as<T>().
struct RouteArgs {
    virtual ~RouteArgs() = default;
    virtual QString toText() const = 0;
};

// What travels with a route: nothing, or one shared, immutable record.
class RouteArguments {
public:
    RouteArguments() = default;
    template <typename T> RouteArguments(T record) : m_record(std::make_shared<const T>(std::move(record))) {}

    bool isEmpty() const { return !m_record; }
    template <typename T> const T *as() const { return dynamic_cast<const T *>(m_record.get()); }
    QString toText() const { return m_record ? m_record->toText() : QStringLiteral("null"); }

private:
    std::shared_ptr<const RouteArgs> m_record;
};

} // namespace tolvi
