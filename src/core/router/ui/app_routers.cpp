// SPDX-License-Identifier: Apache-2.0
#include "core/router/ui/app_routers.h"

#include <QHash>

namespace tolvi {

namespace {
// Keeps the route factories in one function-local static hash, built on first use, so routes can
// be added whatever the order of static initialisation.
QHash<QString, PageFactory> &table() {
    static QHash<QString, PageFactory> routes;
    return routes;
}
} // namespace

void AppRouters::add(const QString &name, PageFactory factory) {
    table().insert(name, std::move(factory));
}

bool AppRouters::has(const QString &name) {
    return table().contains(name);
}

void AppRouters::clear() {
    table().clear();
}

std::unique_ptr<QWidget> AppRouters::routeGenerator(const QString &name, const RouteArguments &args) {
    const auto it = table().constFind(name);
    if (it == table().constEnd())
        return nullptr;
    // A null page from the factory reaches the caller looking just like an unknown name.
    return (*it)(args);
}

} // namespace tolvi
