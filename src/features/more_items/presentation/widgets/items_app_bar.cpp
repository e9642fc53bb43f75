// SPDX-License-Identifier: Apache-2.0
#include "features/more_items/presentation/widgets/items_app_bar.h"

#include "core/router/context_extensions.h"
#include "core/shared/widgets/text_label.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/icons.h"
#include "generated/s.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

namespace tolvi {

// Lays out a bar 56 high with a back button and a title that takes the remaining width. The
// constructor sets up what stays fixed, and refresh() fills in what depends on language and
// direction: the arrow and its spoken name. A change of layout direction runs refresh() again
// through changeEvent().
ItemsAppBar::ItemsAppBar(Tr title, QColor background, QColor foreground, QWidget *parent)
    : QWidget(parent), m_foreground(foreground) {
    setObjectName(QStringLiteral("itemsAppBar"));
    // A QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#itemsAppBar { background: %1; }"
                                 "#itemsAppBar QToolButton:focus { border: 2px solid %2; border-radius: 6px; }")
                      .arg(background.name(), foreground.name()));
    setFixedHeight(56);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 16, 0);
    row->setSpacing(12);
    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("backButton"));
    m_back->setAutoRaise(true);
    m_back->setFocusPolicy(Qt::StrongFocus);
    // The bar pops the route itself, so a screen that uses it need not connect the button.
    connect(m_back, &QToolButton::clicked, this, [] { ContextExtensions::pop(); });
    m_title = new TextLabel(
        std::move(title), [foreground] { return CustomTextStyle::numbered(18).withWeight(600).withColor(foreground); },
        this);
    m_title->setObjectName(QStringLiteral("pageTitle"));
    row->addWidget(m_back);
    row->addWidget(m_title, 1);
    refresh();
}

void ItemsAppBar::refresh() {
    QPixmap arrow = iconPixmap(AppIcon::ArrowBack, m_foreground, 24, devicePixelRatioF());
    if (layoutDirection() == Qt::RightToLeft)
        arrow = arrow.transformed(QTransform().scale(-1, 1));
    // The arrow is drawn anew on each refresh, so mirroring starts from the unmirrored picture and
    // never adds up.
    m_back->setIcon(QIcon(arrow));
    m_back->setIconSize(QSize(24, 24));
    // The button shows an icon and no text, so a screen reader depends on this name.
    m_back->setAccessibleName(currentS().back());
}

void ItemsAppBar::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        refresh();
}

} // namespace tolvi
