// SPDX-License-Identifier: Apache-2.0
#include "core/router/ui/navigator.h"

#include "core/router/ui/page.h"
#include "core/shared/widgets/error_widget_class.h"
#include "core/utils/async.h"
#include "core/utils/logger.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tolvi {

// Keeps a stack of entries beside the widgets of the QStackedWidget and moves both together. A
// named route goes through makeEntry and build to become an entry, which is put on the stack,
// shown, and then reported to the observers. A page that leaves is discarded after its successor
// is on screen. Entries hold guarded pointers, while the widgets themselves belong to the
// QStackedWidget once they are added. The route factory has to be set before a named route can
// open.
Navigator::Navigator(QWidget *parent) : QStackedWidget(parent) {
    setObjectName(QStringLiteral("navigator"));
    // Lets the navigator itself take the keyboard focus, so that keyPressEvent also works when no
    // child holds it.
    setFocusPolicy(Qt::StrongFocus);
}

Navigator::~Navigator() = default;

std::optional<RouteInfo> Navigator::infoAt(int index) const {
    if (index < 0 || index >= int(m_stack.size()))
        return std::nullopt;
    return m_stack[size_t(index)].info;
}

QString Navigator::currentRouteName() const {
    if (m_stack.empty())
        return {};
    return m_stack.back().info.name.value_or(QString());
}

QStringList Navigator::routeNames() const {
    QStringList names;
    for (const Entry &e : m_stack)
        names << e.info.name.value_or(QStringLiteral("unknown"));
    return names;
}

QWidget *Navigator::currentPage() const {
    // The guarded pointer turns null if the page was destroyed elsewhere, so null does not prove
    // that the stack is empty.
    return m_stack.empty() ? nullptr : m_stack.back().page.data();
}

QWidget *Navigator::pageAt(int index) const {
    return index >= 0 && index < int(m_stack.size()) ? m_stack[size_t(index)].page.data() : nullptr;
}

// `found` tells the two outcomes apart: false for a missing factory or a null page, true for a
// real page and also for the error page made after an exception.
std::unique_ptr<QWidget> Navigator::build(const QString &name, const RouteArguments &args, bool *found) {
    *found = false;
    if (!m_factory)
        return nullptr;
    try {
        auto page = m_factory(name, args);
        *found = page != nullptr;
        return page;
    } catch (...) {
        const QString details = describeCurrentException();
        Log::error(QStringLiteral("building %1 failed: %2").arg(name, details));
        *found = true;
        return std::make_unique<ErrorWidgetClass>(ErrorDetails{QStringLiteral("Building the page %1 failed").arg(name),
                                                               QStringLiteral("while building the route %1").arg(name),
                                                               details});
    }
}

void Navigator::show(const Entry &entry) {
    if (!entry.page)
        return;
    // A page uncovered by pop is already in the widget stack; only a new one is added, which also
    // makes this widget its parent.
    if (indexOf(entry.page) < 0)
        addWidget(entry.page);
    setCurrentWidget(entry.page);
    entry.page->setFocus();
    Q_EMIT currentPageChanged(entry.page);
    if (auto *page = qobject_cast<Page *>(entry.page))
        page->didAppear();
}

void Navigator::discard(const QPointer<QWidget> &page) {
    if (!page)
        return;
    // removeWidget does not delete the page. Deletion waits for the event loop because the call
    // may come from a handler of that very page.
    removeWidget(page);
    page->deleteLater();
}

void Navigator::push(const Entry &entry) {
    // Read before the new entry goes on. With an empty stack the index is -1 and infoAt answers no
    // value, so the first push reports no previous route.
    const auto previous = infoAt(int(m_stack.size()) - 1);
    m_stack.push_back(entry);
    show(entry);
    for (auto *o : m_observers)
        o->didPush(entry.info, previous);
}

void Navigator::setHome(std::unique_ptr<QWidget> page) {
    push(Entry{RouteInfo{QStringLiteral("/"), QStringLiteral("null")}, page.release()});
}

std::optional<Navigator::Entry> Navigator::makeEntry(const QString &route, const RouteArguments &args) {
    bool found = false;
    auto page = build(route, args, &found);
    if (!found) {
        Log::error(
            QStringLiteral("Navigator: no route named \"%1\" (or wrong arguments %2)").arg(route, args.toText()));
        return std::nullopt;
    }
    // After release() only a guarded pointer refers to the page, so the entry has to be shown for
    // the page to gain an owner.
    return Entry{RouteInfo{route, args.toText()}, page.release()};
}

bool Navigator::pushNamed(const QString &route, const RouteArguments &args) {
    auto entry = makeEntry(route, args);
    if (!entry)
        return false;
    push(*entry);
    if (m_rootRoutes.contains(route))
        dropBelowTop();
    return true;
}

bool Navigator::pushReplacementNamed(const QString &route, const RouteArguments &args) {
    auto made = makeEntry(route, args);
    if (!made)
        return false;
    const Entry entry = *made;
    std::optional<RouteInfo> old;
    QPointer<QWidget> oldPage;
    if (!m_stack.empty()) {
        old = m_stack.back().info;
        oldPage = m_stack.back().page;
        m_stack.pop_back();
    }
    m_stack.push_back(entry);
    // The new page is shown before the old one is discarded, so the view does not switch to some
    // other page in between.
    show(entry);
    discard(oldPage);
    for (auto *o : m_observers)
        o->didReplace(entry.info, old);
    if (m_rootRoutes.contains(route))
        dropBelowTop();
    return true;
}

bool Navigator::pushNamedAndRemoveAll(const QString &route, const RouteArguments &args) {
    if (!pushNamed(route, args))
        return false;
    // For a root route pushNamed has already emptied the stack below the top, and this call then
    // finds one entry and does nothing.
    dropBelowTop();
    return true;
}

void Navigator::dropBelowTop() {
    // Works from the bottom up: with "/", "/loginView" and "/mainView" it removes "/" and then
    // "/loginView". The entry is copied first because erase destroys the original.
    while (m_stack.size() > 1) {
        Entry dropped = m_stack.front();
        m_stack.erase(m_stack.begin());
        for (auto *o : m_observers)
            o->didRemove(dropped.info, std::nullopt);
        discard(dropped.page);
    }
}

void Navigator::pop() {
    // The last page stays, which also guarantees that m_stack.back() is valid after the pop_back
    // below.
    if (m_stack.size() <= 1) {
        Log::dev(QStringLiteral("Navigator: nothing to go back to"));
        return;
    }
    Entry top = m_stack.back();
    m_stack.pop_back();
    show(m_stack.back());
    discard(top.page);
    for (auto *o : m_observers)
        o->didPop(top.info, m_stack.back().info);
}

void Navigator::maybePop() {
    // currentPage() may be null or not a Page; the cast then gives null and the back action goes
    // straight to pop().
    if (auto *page = qobject_cast<Page *>(currentPage()); page && page->handleBack())
        return;
    pop();
}

void Navigator::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back ||
        (event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier)) {
        maybePop();
        return;
    }
    QStackedWidget::keyPressEvent(event);
}

void Navigator::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::BackButton) {
        maybePop();
        return;
    }
    QStackedWidget::mousePressEvent(event);
}

} // namespace tolvi
