// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <optional>

namespace tolvi {

// What the navigator tells its observers about one page route.
struct RouteInfo {
    std::optional<QString> name; // absent for a route without a name
    QString argumentsText = QStringLiteral("null");
};

class RouteObserver {
public:
    virtual ~RouteObserver() = default;
    // `previous` is the route below the one concerned (absent when none).
    virtual void didPush(const RouteInfo &route, const std::optional<RouteInfo> &previous) = 0;
    virtual void didPop(const RouteInfo &route, const std::optional<RouteInfo> &previous) = 0;
    virtual void didRemove(const RouteInfo &route, const std::optional<RouteInfo> &previous) = 0;
    virtual void didReplace(const std::optional<RouteInfo> &newRoute, const std::optional<RouteInfo> &oldRoute) = 0;
};

// Writes one line per navigation change to the route log:
//   "Route pushed: /cartView, from: /bottomNavBar, args: null"
//   "Route replaced: from /cartView to /bottomNavBar, args: NavBarArgs(index: 0)"
class RouteLogger final : public RouteObserver {
public:
    void didPush(const RouteInfo &route, const std::optional<RouteInfo> &previous) override;
    void didPop(const RouteInfo &route, const std::optional<RouteInfo> &previous) override;
    void didRemove(const RouteInfo &route, const std::optional<RouteInfo> &previous) override;
    void didReplace(const std::optional<RouteInfo> &newRoute, const std::optional<RouteInfo> &oldRoute) override;

    static QString line(const QString &action, const RouteInfo &route, const std::optional<RouteInfo> &previous);
    static QString replacedLine(const std::optional<RouteInfo> &newRoute, const std::optional<RouteInfo> &oldRoute);
};

} // namespace tolvi
