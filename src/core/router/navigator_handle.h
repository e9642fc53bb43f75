// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/route_arguments.h"

#include <QString>

namespace tolvi {

// The single handle on the application's navigator, for code without a
// screen of its own (the HTTP error stage, state holders that navigate).
// The root puts the real navigator in place as ProcessWide<NavigatorHandle>;
// tests put a fake in its place.
class NavigatorHandle {
public:
    virtual ~NavigatorHandle() = default;
    // True once a page is shown.
    virtual bool hasPage() const = 0;
    virtual QString currentRouteName() const = 0;
    // Each answers false when the route does not exist (a programming error,
    // logged).
    virtual bool pushNamed(const QString &route, const RouteArguments &args = {}) = 0;
    virtual bool pushReplacementNamed(const QString &route, const RouteArguments &args = {}) = 0;
    virtual void pop() = 0;
    // Opens `route` as the only page: every page below it is dropped, so
    // nothing can go back past it.
    virtual bool pushNamedAndRemoveAll(const QString &route, const RouteArguments &args = {}) {
        return pushReplacementNamed(route, args);
    }

    // The navigator in place, or nullptr.
    static NavigatorHandle *current();
};

} // namespace tolvi
