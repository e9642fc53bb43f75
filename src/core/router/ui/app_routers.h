// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/route_arguments.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace tolvi {

// Builds the page of one route from its arguments; nullptr when the
// arguments are not of the route's record type.
using PageFactory = std::function<std::unique_ptr<QWidget>(const RouteArguments &args)>;

// The route table. Each feature adds its own routes (the application calls
// the features' route functions at start-up); the navigator asks
// routeGenerator for the page of a name.
struct AppRouters {
    // Adds or replaces the route `name`.
    static void add(const QString &name, PageFactory factory);
    static bool has(const QString &name);
    // Empties the table (tests).
    static void clear();
    // The page of a route name (compared exactly), or nullptr when the name
    // is not a route or its arguments are not of the route's record type.
    static std::unique_ptr<QWidget> routeGenerator(const QString &name, const RouteArguments &args);

    // A factory for a route whose page takes the argument record `Args`.
    template <typename Args, typename Make> static PageFactory withArgs(Make make) {
        return [make = std::move(make)](const RouteArguments &args) -> std::unique_ptr<QWidget> {
            const auto *typed = args.as<Args>();
            if (!typed)
                return nullptr;
            return make(*typed);
        };
    }
};

} // namespace tolvi
