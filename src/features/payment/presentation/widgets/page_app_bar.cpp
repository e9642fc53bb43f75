// SPDX-License-Identifier: Apache-2.0
#include "features/payment/presentation/widgets/page_app_bar.h"

#include "core/router/context_extensions.h"
#include "core/shared/widgets/key_activation.h"
#include "core/shared/widgets/text_label.h"
#include "core/utils/app_colors.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/icons.h"
#include "generated/s.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

namespace tolvi {

// Lays out a page's top bar with a back button, a title that takes the spare width, and a row for
// actions that stays empty until addAction is called. The back button pops the current page
// through ContextExtensions. The constructor ends with refresh, which sets the arrow and its
// accessible name and runs again whenever the layout direction changes.
PageAppBar::PageAppBar(Tr title, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pageAppBar"));
    // A QWidget subclass needs this attribute to paint a style sheet background. The selector
    // below matches the object name set above.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#pageAppBar { background: white; }"
                                 "#pageAppBar QToolButton:focus { border: 2px solid #262930; border-radius: 6px; }"));
    setFixedHeight(56);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("backButton"));
    m_back->setAutoRaise(true);
    m_back->setFocusPolicy(Qt::StrongFocus);
    activateOnEnter(m_back);
    connect(m_back, &QToolButton::clicked, this, [] { ContextExtensions::pop(); });
    m_title = new TextLabel(
        std::move(title), [] { return CustomTextStyle::numbered(18).withWeight(700); }, this);
    m_title->setObjectName(QStringLiteral("pageTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_actions = new QHBoxLayout;
    m_actions->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_back);
    row->addWidget(m_title, 1);
    row->addLayout(m_actions);
    refresh();
}

// Actions appear in the order they are added, and the layout makes the bar their parent, so the
// bar deletes them with itself.
void PageAppBar::addAction(QWidget *action) {
    m_actions->addWidget(action);
}

void PageAppBar::refresh() {
    QPixmap arrow = iconPixmap(AppIcon::ArrowBack, AppColors::text, 24, devicePixelRatioF());
    // The arrow is flipped horizontally so that it points towards the start of a right-to-left
    // bar.
    if (layoutDirection() == Qt::RightToLeft)
        arrow = arrow.transformed(QTransform().scale(-1, 1));
    m_back->setIcon(QIcon(arrow));
    m_back->setIconSize(QSize(24, 24));
    m_back->setAccessibleName(currentS().back());
    // Keep the title centred on the bar: the back button's room on both sides.
    const int room = std::max(m_back->sizeHint().width(), 40);
    m_back->setMinimumWidth(room);
}

void PageAppBar::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    // The arrow is a ready-made picture that does not mirror itself, so it has to be built again
    // for the new direction.
    if (event->type() == QEvent::LayoutDirectionChange)
        refresh();
}

} // namespace tolvi
