// SPDX-License-Identifier: Apache-2.0
#include "core/shared/widgets/layout_chooser.h"

#include <QLayout>
#include <QResizeEvent>

namespace tolvi {

// Swaps a screen's content between forms as its width changes. The filter on the screen passes
// each resize to choose(), which acts only when the form differs from the last one.
LayoutChooser::LayoutChooser(QWidget *screen, int phoneMaxWidth)
    : QObject(screen), m_screen(screen), m_phoneMaxWidth(phoneMaxWidth) {
    screen->installEventFilter(this);
}

void LayoutChooser::setBuilder(Builder build, Retire retire) {
    m_build = std::move(build);
    m_retire = retire;
}

void LayoutChooser::choose(int width) {
    const Form form = formFor(width, m_phoneMaxWidth);
    if (m_form == form)
        return;
    m_form = form;
    // Without a builder the form is still tracked and announced.
    if (m_build) {
        if (QWidget *old = m_current) {
            if (m_retire == Retire::Later) {
                if (m_screen->layout())
                    m_screen->layout()->removeWidget(old);
                // Deferred deletion lets code of the old widget that is still running finish
                // first.
                old->hide();
                old->deleteLater();
            } else {
                delete old;
            }
        }
        m_current = m_build(form, m_screen);
        if (m_screen->layout())
            m_screen->layout()->addWidget(m_current);
        m_current->show();
    }
    Q_EMIT formChanged(form);
}

void LayoutChooser::clear() {
    delete m_current.data();
    // Forgetting the form makes the next choose() build again, even at the same width.
    m_form.reset();
}

bool LayoutChooser::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_screen && event->type() == QEvent::Resize)
        choose(static_cast<QResizeEvent *>(event)->size().width());
    return QObject::eventFilter(watched, event);
}

} // namespace tolvi
