// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>

class QPainter;

namespace tolvi::LineIcons {

// Small line icons of the checkout and invoice screens, drawn in any colour.
enum class Kind { CreditCard, Banknote, Wifi, WifiOff, Pending, Sync };

void paint(QPainter &painter, Kind kind, const QRectF &rect, const QColor &color);
// The icon as a picture of the given logical size.
QPixmap pixmap(Kind kind, const QColor &color, int logicalSize, qreal devicePixelRatio = 2.0);

} // namespace tolvi::LineIcons
