// SPDX-License-Identifier: Apache-2.0
#include "features/payment/presentation/widgets/line_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tolvi::LineIcons {

// Draws the icons as strokes on a caller's painter, or into a new picture through pixmap, which
// itself calls paint. Shapes are given as fractions of a centred square, so one description serves
// all sizes. The painter's pen, brush and hints are saved first and restored at the end, so the
// caller's settings survive.
void paint(QPainter &p, Kind kind, const QRectF &rect, const QColor &color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the scale: a 40 by 20 rectangle gives a square of 20, starting 10 from
    // the left.
    const qreal s = std::min(rect.width(), rect.height());
    const QRectF r(rect.center().x() - s / 2, rect.center().y() - s / 2, s, s);
    // A size of 24 gives a line width of 2, and below 18 the width stays at 1.5 so small icons
    // remain visible.
    QPen pen(color, std::max(1.5, s / 12));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    auto at = [&](qreal fx, qreal fy) { return QPointF(r.left() + fx * s, r.top() + fy * s); };
    switch (kind) {
    case Kind::CreditCard:
        p.drawRoundedRect(QRectF(at(0.08, 0.2), at(0.92, 0.8)), s * 0.08, s * 0.08);
        p.drawLine(at(0.08, 0.38), at(0.92, 0.38));
        p.drawLine(at(0.2, 0.64), at(0.42, 0.64));
        break;
    case Kind::Banknote:
        p.drawRect(QRectF(at(0.06, 0.25), at(0.94, 0.75)));
        p.drawEllipse(at(0.5, 0.5), s * 0.12, s * 0.12);
        p.drawLine(at(0.18, 0.38), at(0.18, 0.62));
        p.drawLine(at(0.82, 0.38), at(0.82, 0.62));
        break;
    case Kind::Wifi:
    case Kind::WifiOff:
        for (int i = 1; i <= 3; ++i) {
            // The radii are 0.16, 0.30 and 0.44 of the size. Qt counts arc angles in sixteenths of
            // a degree, so each arc covers the quarter from 45 to 135 degrees, facing up.
            const qreal rad = s * (0.14 * i + 0.02);
            p.drawArc(QRectF(at(0.5, 0.78) - QPointF(rad, rad), QSizeF(2 * rad, 2 * rad)), 45 * 16, 90 * 16);
        }
        p.setBrush(color);
        p.drawEllipse(at(0.5, 0.78), s * 0.04, s * 0.04);
        if (kind == Kind::WifiOff)
            p.drawLine(at(0.15, 0.15), at(0.85, 0.85));
        break;
    case Kind::Pending:
        p.drawEllipse(at(0.5, 0.5), s * 0.38, s * 0.38);
        p.drawLine(at(0.5, 0.5), at(0.5, 0.28));
        p.drawLine(at(0.5, 0.5), at(0.66, 0.6));
        break;
    case Kind::Sync: {
        const QRectF circle(at(0.18, 0.18), at(0.82, 0.82));
        // The arcs run from 30 to 180 and from 210 to 360 degrees, leaving two gaps of 30 degrees.
        p.drawArc(circle, 30 * 16, 150 * 16);
        p.drawArc(circle, 210 * 16, 150 * 16);
        // Arrow heads at the ends of the two arcs.
        p.drawLine(at(0.78, 0.34), at(0.84, 0.18));
        p.drawLine(at(0.78, 0.34), at(0.62, 0.3));
        p.drawLine(at(0.22, 0.66), at(0.16, 0.82));
        p.drawLine(at(0.22, 0.66), at(0.38, 0.7));
        break;
    }
    }
    p.restore();
}

QPixmap pixmap(Kind kind, const QColor &color, int logicalSize, qreal devicePixelRatio) {
    // The buffer is in device pixels, so size 24 at ratio 2 is 48 by 48. Setting the ratio before
    // painting lets paint work in logical units.
    QPixmap pm(QSize(logicalSize, logicalSize) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap has undefined contents until it is filled.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paint(p, kind, QRectF(0, 0, logicalSize, logicalSize), color);
    return pm;
}

} // namespace tolvi::LineIcons
