// SPDX-License-Identifier: Apache-2.0
#include "features/navigation/presentation/widgets/nav_destination.h"

#include "core/shared/widgets/key_activation.h"
#include "core/utils/app_colors.h"
#include "core/utils/custom_text_style.h"

#include <QPainter>
#include <QPainterPath>

namespace tolvi {

// Paints one tab entry, icon and label, in the style of the rail or the bottom bar. A click does
// not select it: the owner listens for the click and calls setSelected(). The label is looked up
// again at each paint, so after a language change refresh() only has to renew the name and tooltip
// and ask for a repaint.
NavDestination::NavDestination(AppIcon icon, Tr label, Style style, QWidget *parent)
    : QAbstractButton(parent), m_icon(icon), m_label(std::move(label)), m_style(style) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    activateOnEnter(this);
    refresh();
}

void NavDestination::setSelected(bool selected) {
    m_selected = selected;
    // On screen the selection shows only in the painting, so the description carries it to a
    // screen reader.
    setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
    update();
}

QSize NavDestination::sizeHint() const {
    return m_style == Style::Rail ? QSize(80, 64) : QSize(96, 56);
}

void NavDestination::refresh() {
    setAccessibleName(m_label());
    setToolTip(m_label());
    update();
}

void NavDestination::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int icon = 24;
    const QColor iconColor = m_selected ? AppColors::accent : AppColors::grey(600);
    if (m_style == Style::Rail) {
        // The rail shows only the selected destination's label, with an
        // accent indicator behind its icon.
        const QRectF pill(width() / 2.0 - 28, 6, 56, 32);
        // Filled before the icon, which is drawn on top. At a width of 80 the shape spans 12 to
        // 68, and its radius of 16, half the height of 32, makes the ends round.
        if (m_selected) {
            QPainterPath path;
            path.addRoundedRect(pill, 16, 16);
            p.fillPath(path, AppColors::accentShade(100));
        }
        // The icon is centred on the indicator's place even when none is drawn, so it does not
        // move on selection.
        p.drawPixmap(QRectF(pill.center().x() - icon / 2.0, pill.center().y() - icon / 2.0, icon, icon).toRect(),
                     iconPixmap(m_icon, iconColor, icon, devicePixelRatioF()));
        if (m_selected) {
            p.setPen(AppColors::accent);
            p.setFont(CustomTextStyle::cairo(12, 600));
            // The label's box runs from y = 40 to 60, within the rail's hinted height of 64.
            p.drawText(QRectF(0, pill.bottom() + 2, width(), 20), Qt::AlignHCenter | Qt::AlignTop, m_label());
        }
    } else {
        // Here the label is always drawn: the icon takes y = 6 to 30 and the text box 32 to 52,
        // within the hinted height of 56.
        p.drawPixmap(QRectF(width() / 2.0 - icon / 2.0, 6, icon, icon).toRect(),
                     iconPixmap(m_icon, iconColor, icon, devicePixelRatioF()));
        p.setPen(m_selected ? AppColors::accent : AppColors::grey(600));
        p.setFont(CustomTextStyle::cairo(12, m_selected ? 600 : 400));
        p.drawText(QRectF(0, 32, width(), 20), Qt::AlignHCenter | Qt::AlignTop, m_label());
    }
    if (hasFocus()) {
        // The keyboard's focus: a dark rounded ring round the destination.
        p.setPen(QPen(AppColors::text, 2));
        p.setBrush(Qt::NoBrush);
        // The inset of 2 leaves room for the pen: a stroke 2 wide covers 1 to 3 from the edge and
        // is not cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 8, 8);
    }
}

} // namespace tolvi
