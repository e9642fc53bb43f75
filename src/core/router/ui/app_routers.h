#pragma once

#include "core/router/route_arguments.h"

#include <QWidget>

#include <memory>

namespace tolvi {

// The route table: the page of a route name (compared exactly), or nullptr
// when the name is not a route or its arguments are not of the route's
// record type.
struct AppRouters {
    static std::unique_ptr<QWidget> routeGenerator(const QString &name, const RouteArguments &args);
};

} // namespace tolvi
