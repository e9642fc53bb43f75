// SPDX-License-Identifier: Apache-2.0
#include "core/shared/widgets/key_activation.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace tolvi {

namespace {

// Turns a press of Enter or Return into a click on the watched button. It acts as an event filter,
// so it sees the key before the button does, and activateOnEnter() installs it.
class EnterClicks final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Keypad Enter carries the keypad modifier, so that one is ignored; with Shift, Ctrl or
        // Alt the key passes through.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || !button->isEnabled() || !button->isVisible())
            return false;
        // A held key repeats nothing: one press, one click.
        if (!key->isAutoRepeat())
            button->click();
        // Repeats are swallowed too, so a held key does not reach the button or its parents.
        return true;
    }
};

} // namespace

void activateOnEnter(QAbstractButton *button) {
    if (!button)
        return;
    // One filter per button, owned by it.
    if (button->findChild<EnterClicks *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    button->installEventFilter(new EnterClicks(button));
}

} // namespace tolvi
