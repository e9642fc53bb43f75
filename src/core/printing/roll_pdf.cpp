// SPDX-License-Identifier: Apache-2.0
#include "core/printing/roll_pdf.h"

#include <QPainter>

#include <algorithm>

namespace tolvi::RollPdf {

Layout layout(QSize pictureSize, double marginPoints) {
    const double margin = std::max(0.0, marginPoints);
    // The writer keeps page sizes in whole points: lay the picture out on
    // the page as it will really be, so that it stays centred.
    const double pageWidth = QPageSize(QSizeF(rollWidthPoints, 100), QPageSize::Point, QString(), QPageSize::ExactMatch)
                                 .sizePoints()
                                 .width();
    const double contentWidth = std::max(1.0, pageWidth - 2 * margin);
    double pictureHeight = 0;
    if (pictureSize.width() > 0 && pictureSize.height() > 0)
        pictureHeight = contentWidth * pictureSize.height() / pictureSize.width();
    const double pageHeight = std::max(1.0, pictureHeight + 2 * margin);
    Layout out;
    out.pageSize = QPageSize(QSizeF(rollWidthPoints, pageHeight), QPageSize::Point, QStringLiteral("Receipt roll"),
                             QPageSize::ExactMatch);
    out.pictureRect = QRectF(margin, margin, pictureHeight > 0 ? contentWidth : 0, pictureHeight);
    return out;
}

void paint(QPainter &painter, const QImage &picture, const Layout &layout) {
    if (picture.isNull() || layout.pictureRect.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(layout.pictureRect, picture);
    painter.restore();
}

} // namespace tolvi::RollPdf
