// SPDX-License-Identifier: Apache-2.0
#include "core/shared/widgets/accessible_tabs.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>

namespace tolvi {

namespace {

// Makes marked widgets read as tabs and tab lists to assistive technology. Marking a widget sets a
// dynamic property on it and registers a factory with Qt; when Qt asks for an interface, the
// factory looks at the property and answers with the matching one. Mark a widget before its
// interface is first requested, since Qt caches the interface it gets.
constexpr const char *kTab = "tolviAccessibleTab";
constexpr const char *kTabList = "tolviAccessibleTabList";

class TabInterface final : public QAccessibleWidget {
public:
    explicit TabInterface(QAbstractButton *tab) : QAccessibleWidget(tab, QAccessible::PageTab) {}

    // The cast holds because the constructor accepts only a QAbstractButton.
    QAbstractButton *tab() const { return static_cast<QAbstractButton *>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            // An accessible name set on the button wins over its visible text.
            const QString name = tab()->accessibleName();
            return name.isEmpty() ? tab()->text() : name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.checkable = true;
        // Both flags come from the button's checked state, so selected and checked cannot
        // disagree.
        s.selected = tab()->isChecked();
        s.checked = tab()->isChecked();
        return s;
    }

    QStringList actionNames() const override {
        if (!tab()->isEnabled())
            return QAccessibleWidget::actionNames();
        return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override {
        // Returns before the base class is reached, so a disabled tab ignores inherited actions
        // too.
        if (!tab()->isEnabled())
            return;
        if (action == pressAction() || action == toggleAction())
            tab()->click();
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString &action) const override {
        if (action == pressAction() || action == toggleAction())
            return {QStringLiteral("Enter"), QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }
};

// Qt offers objects of other kinds here as well; a null answer leaves them to the other factories
// and Qt's own interfaces.
QAccessibleInterface *tabsFactory(const QString &, QObject *object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // A tab mark on a widget that is not a button has no effect and falls through to the list
    // test.
    if (object->property(kTab).toBool())
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            return new TabInterface(button);
    if (object->property(kTabList).toBool())
        return new QAccessibleWidget(widget, QAccessible::PageTabList);
    return nullptr;
}

void installFactory() {
    // The static's initializer runs on the first call only, so marking many widgets registers the
    // factory once.
    static const bool installed = [] {
        QAccessible::installFactory(&tabsFactory);
        return true;
    }();
    (void)installed;
}

} // namespace

void markAsTab(QAbstractButton *tab) {
    installFactory();
    tab->setProperty(kTab, true);
    // The checked state follows the selection; a tap never flips it itself.
    tab->setCheckable(true);
}

void markAsTabList(QWidget *row) {
    installFactory();
    row->setProperty(kTabList, true);
}

} // namespace tolvi
