// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/navigator_handle.h"
#include "core/utils/process_wide.h"

#include <QStringList>

namespace tolvi::test {

// Records navigation instead of showing pages; in place as the process's
// navigator while it lives.
class FakeNavigator final : public NavigatorHandle {
public:
    // With showsPage false only hasPage() changes: pushes and replacements are still recorded and
    // still answer true.
    explicit FakeNavigator(bool showsPage = true) : m_showsPage(showsPage), m_inPlace(this) {}

    bool hasPage() const override { return m_showsPage; }
    // Follows replacements alone, so a push leaves the name as it was; empty until the first
    // replacement.
    QString currentRouteName() const override { return m_replacements.isEmpty() ? QString() : m_replacements.last(); }
    bool pushNamed(const QString &route, const RouteArguments & = {}) override {
        m_pushes << route;
        return true;
    }
    bool pushReplacementNamed(const QString &route, const RouteArguments & = {}) override {
        m_replacements << route;
        return true;
    }
    void pop() override {}

    QStringList replacements() const { return m_replacements; }
    QStringList pushes() const { return m_pushes; }

private:
    bool m_showsPage;
    QStringList m_replacements;
    QStringList m_pushes;
    // Declared last, so it is set up after the lists and destroyed before them: the override ends
    // while they still exist.
    ProcessWide<NavigatorHandle>::Override m_inPlace;
};

} // namespace tolvi::test
