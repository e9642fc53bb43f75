// SPDX-License-Identifier: Apache-2.0
#include "core/utils/route_logger.h"

#include "core/utils/logger.h"

namespace tolvi {

namespace {
// A missing route and a route without a name both give "unknown", so the log line does not tell
// the two apart.
QString nameOf(const std::optional<RouteInfo> &route) {
    return route && route->name ? *route->name : QStringLiteral("unknown");
}
} // namespace

// Static, so the logging lambdas need no logger object. Popping "/cartView" with no route below it
// and default arguments gives "Route popped: /cartView, from: unknown, args: null".
QString RouteLogger::line(const QString &action, const RouteInfo &route, const std::optional<RouteInfo> &previous) {
    return QStringLiteral("Route ") + action + QStringLiteral(": ") + nameOf(route) + QStringLiteral(", from: ") +
           nameOf(previous) + QStringLiteral(", args: ") + route.argumentsText;
}

// Only the new route's arguments are written, not the old one's. Without a new route the text is
// "null", the same as the default of RouteInfo::argumentsText.
QString RouteLogger::replacedLine(const std::optional<RouteInfo> &newRoute, const std::optional<RouteInfo> &oldRoute) {
    return QStringLiteral("Route replaced: from ") + nameOf(oldRoute) + QStringLiteral(" to ") + nameOf(newRoute) +
           QStringLiteral(", args: ") + (newRoute ? newRoute->argumentsText : QStringLiteral("null"));
}

// The lines are made on the logging thread, from copies of the routes.
void RouteLogger::didPush(const RouteInfo &route, const std::optional<RouteInfo> &previous) {
    // The captures are by value because both parameters are references to the caller's objects,
    // which may be gone when the line is made. For the same reason the lambda does not capture
    // this.
    Log::writeLater(Log::Channel::Route, lcRoute(),
                    [route, previous] { return line(QStringLiteral("pushed"), route, previous); });
}
void RouteLogger::didPop(const RouteInfo &route, const std::optional<RouteInfo> &previous) {
    Log::writeLater(Log::Channel::Route, lcRoute(),
                    [route, previous] { return line(QStringLiteral("popped"), route, previous); });
}
void RouteLogger::didRemove(const RouteInfo &route, const std::optional<RouteInfo> &previous) {
    Log::writeLater(Log::Channel::Route, lcRoute(),
                    [route, previous] { return line(QStringLiteral("removed"), route, previous); });
}
void RouteLogger::didReplace(const std::optional<RouteInfo> &newRoute, const std::optional<RouteInfo> &oldRoute) {
    Log::writeLater(Log::Channel::Route, lcRoute(), [newRoute, oldRoute] { return replacedLine(newRoute, oldRoute); });
}

} // namespace tolvi
