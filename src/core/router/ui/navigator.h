// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/navigator_handle.h"
#include "core/utils/route_logger.h"

#include <QPointer>
#include <QStackedWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tolvi {

class Page;

// The application's navigator: a stack of pages, the top one shown. Pages
// below stay alive and keep their state while covered. Observers (the route
// logger) hear of every push, pop, removal and replacement.
class Navigator : public QStackedWidget, public NavigatorHandle {
    Q_OBJECT
public:
    // Builds the page of a route; nullptr when the name is not a route or the
    // arguments are not of the route's record type. May throw when building
    // the page fails: the error page is shown in its place.
    using RouteFactory = std::function<std::unique_ptr<QWidget>(const QString &name, const RouteArguments &args)>;

    explicit Navigator(QWidget *parent = nullptr);
    ~Navigator() override;

    void setRouteFactory(RouteFactory factory) { m_factory = std::move(factory); }
    void addObserver(RouteObserver *observer) { m_observers.push_back(observer); }
    // Pushing a route named here drops every page below it: nothing can go
    // back past it, and keeping old copies alive would only cost memory.
    void setRootRoutes(QStringList names) { m_rootRoutes = std::move(names); }

    // The first page, with the route name "/".
    void setHome(std::unique_ptr<QWidget> page);

    bool hasPage() const override { return !m_stack.empty(); }
    QString currentRouteName() const override;
    bool pushNamed(const QString &route, const RouteArguments &args = {}) override;
    bool pushReplacementNamed(const QString &route, const RouteArguments &args = {}) override;
    void pop() override;
    bool pushNamedAndRemoveAll(const QString &route, const RouteArguments &args = {}) override;
    // The back action: asks the top page first, then pops when there is a
    // page below.
    void maybePop();

    QWidget *currentPage() const;
    int depth() const { return int(m_stack.size()); }
    QStringList routeNames() const;
    // Pages built for a route name that is on the stack (tests and gallery).
    QWidget *pageAt(int index) const;

Q_SIGNALS:
    void currentPageChanged(QWidget *page);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    struct Entry {
        RouteInfo info;
        QPointer<QWidget> page;
    };
    std::unique_ptr<QWidget> build(const QString &name, const RouteArguments &args, bool *found);
    std::optional<Entry> makeEntry(const QString &route, const RouteArguments &args);
    void show(const Entry &entry);
    // Puts the entry on top, shows it and tells the observers.
    void push(const Entry &entry);
    // Takes a page that left the stack out of the view and deletes it later.
    void discard(const QPointer<QWidget> &page);
    void dropBelowTop();
    std::optional<RouteInfo> infoAt(int index) const;

    RouteFactory m_factory;
    std::vector<RouteObserver *> m_observers;
    std::vector<Entry> m_stack;
    QStringList m_rootRoutes;
};

} // namespace tolvi
