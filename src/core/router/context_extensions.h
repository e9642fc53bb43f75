// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/navigator_handle.h"
#include "core/utils/dimensions.h"
#include "core/utils/notifier.h"

namespace tolvi::ContextExtensions {

// Shortcuts on the current page (the navigator handle of the root).
inline bool pushNamed(const QString &route, const RouteArguments &args = {}) {
    // False therefore has two meanings: no navigator is in place, or the navigator refused the
    // route.
    auto *nav = NavigatorHandle::current();
    return nav && nav->pushNamed(route, args);
}
inline bool pushReplacementNamed(const QString &route, const RouteArguments &args = {}) {
    auto *nav = NavigatorHandle::current();
    return nav && nav->pushReplacementNamed(route, args);
}
inline bool pushNamedAndRemoveAll(const QString &route, const RouteArguments &args = {}) {
    // Unless the navigator overrides it, this call ends in pushReplacementNamed().
    auto *nav = NavigatorHandle::current();
    return nav && nav->pushNamedAndRemoveAll(route, args);
}
inline void pop() {
    // Without a navigator this does nothing, and the caller is not told.
    if (auto *nav = NavigatorHandle::current())
        nav->pop();
}
inline double queryWidth() {
    // Read at the moment of the call; after a resize the caller has to ask again.
    return Dimensions::instance().screenSize().width();
}
inline double queryHeight() {
    return Dimensions::instance().screenSize().height();
}

} // namespace tolvi::ContextExtensions
