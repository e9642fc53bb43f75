// SPDX-License-Identifier: Apache-2.0
#include "features/navigation/presentation/widgets/cart_button.h"

#include "core/shared/widgets/key_activation.h"
#include "core/utils/app_colors.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/icons.h"

#include <QPainter>

namespace tolvi {

// Paints a round button from back to front: shadow, disc, focus ring, icon and count badge. The
// button does not know the cart; its owner passes the number to setCount(), which asks for a
// repaint.
CartButton::CartButton(QWidget *parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("cartButton"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::StrongFocus);
    activateOnEnter(this);
}

void CartButton::setCount(int count) {
    m_count = count;
    update();
}

void CartButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // At 64 x 64 the circle is 56 across, from 4 to 60 and from 6 to 62. The wider top margin
    // holds the badge, which starts at y = 2, and the shadow, 2 lower, ends exactly at the bottom
    // edge.
    const QRectF circle = QRectF(rect()).adjusted(4, 6, -4, -2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(circle.translated(0, 2));
    p.setBrush(isDown() ? AppColors::accent.darker(110) : AppColors::accent);
    p.drawEllipse(circle);
    if (hasFocus()) {
        // The keyboard's focus: a dark ring round the button.
        p.setPen(QPen(AppColors::text, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle.adjusted(-1, -1, 1, 1));
        // Without this reset a focused button would draw the ring's dark outline round the badge
        // too.
        p.setPen(Qt::NoPen);
    }
    const int icon = 26;
    p.drawPixmap(QRectF(circle.center().x() - icon / 2.0, circle.center().y() - icon / 2.0, icon, icon).toRect(),
                 iconPixmap(AppIcon::Cart, Qt::white, icon, devicePixelRatioF()));
    if (m_count > 0) {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const qreal d = 20;
        // The badge spans x = 42 to 62, or 2 to 22 right to left, so it passes the circle by 2 and
        // stays inside the widget.
        const QRectF badge(rtl ? circle.left() - 2 : circle.right() - d + 2, circle.top() - 4, d, d);
        p.setBrush(QColor(0xE53935));
        p.drawEllipse(badge);
        p.setPen(Qt::white);
        p.setFont(CustomTextStyle::cairo(10, 700));
        p.drawText(badge, Qt::AlignCenter, QString::number(m_count));
    }
}

} // namespace tolvi
