// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QImage>
#include <QPageSize>
#include <QRectF>
#include <QString>

class QPainter;

namespace tolvi {

// A picture on a receipt roll: one page 80 mm wide whose height follows the
// picture, the picture scaled to the width between the margins and centred.
// The print service draws it (PrintService::render); on Linux its CUPS
// engine writes the PDF the printer gets.
namespace RollPdf {

inline constexpr double rollWidthMm = 80.0;
inline constexpr double rollWidthPoints = rollWidthMm * 72.0 / 25.4; // 226.77

struct Layout {
    QPageSize pageSize; // as the PDF writer will write it (whole points)
    QRectF pictureRect; // in points, from the page's top-left corner
};

// The page for a picture of `pictureSize` pixels with `marginPoints` on every
// side. An empty picture gives a page of the margins alone.
Layout layout(QSize pictureSize, double marginPoints);

// Draws the picture as `layout` places it; the painter's unit is one point.
// The picture is drawn without lossy compression (a QR must stay sharp).
void paint(QPainter &painter, const QImage &picture, const Layout &layout);

} // namespace RollPdf

} // namespace tolvi
