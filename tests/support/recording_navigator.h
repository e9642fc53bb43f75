// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/navigator_handle.h"
#include "core/utils/process_wide.h"

#include <QStringList>

#include <vector>

namespace tolvi::test {

// Records navigation (route and arguments) instead of showing pages.
class RecordingNavigator final : public NavigatorHandle {
public:
    struct Step {
        QString kind; // "push" or "replace"
        QString route;
        RouteArguments args;
    };
    RecordingNavigator() : m_inPlace(this) {}
    bool hasPage() const override { return true; }
    // The route of the latest step of whatever kind, so a push changes it too, and after a pop it
    // is empty until the next navigation.
    QString currentRouteName() const override { return steps.empty() ? QString() : steps.back().route; }
    bool pushNamed(const QString &route, const RouteArguments &args = {}) override {
        steps.push_back({QStringLiteral("push"), route, args});
        return true;
    }
    bool pushReplacementNamed(const QString &route, const RouteArguments &args = {}) override {
        steps.push_back({QStringLiteral("replace"), route, args});
        return true;
    }
    // A pop names no route; it is kept as a step so that its place among the others can be
    // checked.
    void pop() override { steps.push_back({QStringLiteral("pop"), QString(), {}}); }
    // One text per step, oldest first: a push of "a" gives "push a", and a pop gives "pop " with
    // the trailing space.
    QStringList routes() const {
        QStringList out;
        for (const Step &s : steps)
            out << s.kind + QLatin1Char(' ') + s.route;
        return out;
    }
    std::vector<Step> steps;

private:
    ProcessWide<NavigatorHandle>::Override m_inPlace;
};

} // namespace tolvi::test
