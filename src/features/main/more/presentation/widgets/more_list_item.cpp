// SPDX-License-Identifier: Apache-2.0
#include "features/main/more/presentation/widgets/more_list_item.h"

#include "core/utils/app_colors.h"
#include "core/utils/custom_text_style.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace tolvi {

namespace {
// Draws and drives one menu row by hand: the button base class supplies pressing and clicking, and
// the painting lays out icon, label and arrow from the measures below. refresh() calls m_label and
// stores the result as the button's text, which sizeHint() and paintEvent() then read, so a
// changed label shows only after refresh(). Mouse and keys both end in the clicked signal, which
// runs m_onTap.
constexpr int kItemPadding = 8;
constexpr int kItemIcon = 24;
constexpr int kItemGap = 5;
} // namespace

MoreListItem::MoreListItem(MoreIcon icon, Tr label, std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent), m_icon(icon), m_label(std::move(label)), m_onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // An empty std::function throws when called, so a row without an action has to ignore the tap.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onTap)
            m_onTap();
    });
    refresh();
}

void MoreListItem::refresh() {
    setFont(CustomTextStyle::kTextStyleF14().font);
    setText(m_label());
    setAccessibleName(m_label());
    // A new label or font changes sizeHint(), so the layout has to ask for it again.
    updateGeometry();
    update();
}

QSize MoreListItem::sizeHint() const {
    // The taller of icon and text sets the height: a 17-unit line gives 24 + 16 = 40.
    const int line = std::max(kItemIcon, fontMetrics().height());
    return {kItemPadding * 2 + kItemIcon * 2 + kItemGap + fontMetrics().horizontalAdvance(text()),
            line + kItemPadding * 2};
}

void MoreListItem::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void MoreListItem::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, 12, 12);
    p.fillPath(path, isDown() ? AppColors::grey(400) : AppColors::lightGrey);
    if (hasFocus()) {
        p.setPen(QPen(AppColors::text, 1.5));
        p.drawPath(path);
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal dpr = devicePixelRatioF();
    const int midY = height() / 2;
    // Start side: the icon, then the label; the arrow at the far end.
    const QRect startIcon =
        QStyle::visualRect(layoutDirection(), rect(), QRect(kItemPadding, midY - kItemIcon / 2, kItemIcon, kItemIcon));
    // visualRect mirrors places in a right-to-left layout: in a row 300 wide the arrow's x of 300
    // - 8 - 24 = 268 becomes 8.
    const QRect endIcon =
        QStyle::visualRect(layoutDirection(), rect(),
                           QRect(width() - kItemPadding - kItemIcon, midY - kItemIcon / 2, kItemIcon, kItemIcon));
    p.drawPixmap(startIcon, moreIconPixmap(m_icon, AppColors::accent, kItemIcon, dpr));
    // Mirroring the rectangle moves the arrow but does not turn it, so its pixels are flipped
    // separately.
    QPixmap arrow = moreIconPixmap(MoreIcon::ForwardArrow, AppColors::text, kItemIcon, dpr);
    if (rtl)
        arrow = arrow.transformed(QTransform().scale(-1, 1));
    p.drawPixmap(endIcon, arrow);
    const QRect textArea =
        QStyle::visualRect(layoutDirection(), rect(),
                           QRect(kItemPadding + kItemIcon + kItemGap, 0,
                                 width() - 2 * kItemPadding - 2 * kItemIcon - 2 * kItemGap, height()));
    p.setPen(AppColors::text);
    p.setFont(font());
    // The side is already chosen from rtl; AlignAbsolute stops Qt from swapping it a second time.
    p.drawText(textArea, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute,
               fontMetrics().elidedText(text(), Qt::ElideRight, textArea.width()));
}

} // namespace tolvi
