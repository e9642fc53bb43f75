#include "core/printing/roll_pdf.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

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

QByteArray build(const QImage &picture, double marginPoints, const QString &title) {
    if (picture.isNull())
        return {};
    const Layout l = layout(picture.size(), marginPoints);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("tolvi"));
        writer.setResolution(72); // one painter unit = one point
        writer.setPageLayout(QPageLayout(l.pageSize, QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        paint(painter, picture, l);
        painter.end();
    }
    return bytes;
}

} // namespace tolvi::RollPdf
