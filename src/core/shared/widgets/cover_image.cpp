// SPDX-License-Identifier: Apache-2.0
#include "core/shared/widgets/cover_image.h"

#include <QPainter>
#include <QPainterPath>

namespace tolvi {

// Paints one picture, held either as a pixmap or as an image, centred and scaled in the widget's
// area. Each picture setter clears the other kind, because painting prefers the image whenever it
// is not null. The setters just store state and ask for a repaint; paintEvent() first sets the
// clip, then works out the scale and draws. Without a picture nothing is painted.
CoverImage::CoverImage(QWidget *parent) : QWidget(parent) {}

CoverImage::CoverImage(const QPixmap &pixmap, QWidget *parent) : QWidget(parent), m_pixmap(pixmap) {}

CoverImage::CoverImage(const QImage &image, QWidget *parent) : QWidget(parent), m_image(image) {}

void CoverImage::setPixmap(const QPixmap &pixmap) {
    m_pixmap = pixmap;
    m_image = QImage();
    update();
}

void CoverImage::setImage(const QImage &image) {
    m_image = image;
    m_pixmap = QPixmap();
    update();
}

void CoverImage::setFit(Fit fit) {
    m_fit = fit;
    update();
}

void CoverImage::setCornerRadius(qreal radius, bool topOnly) {
    m_radius = radius;
    m_topOnly = topOnly;
    update();
}

void CoverImage::setCircle(bool circle) {
    m_circle = circle;
    update();
}

void CoverImage::paintEvent(QPaintEvent *) {
    if (!hasPicture())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area = rect();
    if (m_circle || m_radius > 0) {
        QPainterPath clip;
        // A circle wins over a corner radius; its diameter is the shorter side.
        if (m_circle) {
            const qreal d = std::min(area.width(), area.height());
            clip.addEllipse(QRectF(area.center().x() - d / 2, area.center().y() - d / 2, d, d));
        } else if (m_topOnly) {
            // The shape is made taller by the radius, then cut back to the area, which removes the
            // lower arcs. At 100x60 with radius 10 it is 100x70, and its bottom curves lie between
            // 60 and 70.
            clip.addRoundedRect(area.adjusted(0, 0, 0, m_radius), m_radius, m_radius);
            clip = clip.intersected([&] {
                QPainterPath r;
                r.addRect(area);
                return r;
            }());
        } else {
            clip.addRoundedRect(area, m_radius, m_radius);
        }
        p.setClipPath(clip);
    }
    const QSizeF src = m_image.isNull() ? m_pixmap.deviceIndependentSize() : m_image.deviceIndependentSize();
    if (src.isEmpty())
        return;
    const qreal sx = area.width() / src.width();
    const qreal sy = area.height() / src.height();
    // For a 100x100 picture in a 200x100 widget the ratios are 2 and 1. Cover takes 2 and draws
    // 200x200 from y = -50, losing 50 at top and bottom; Contain takes 1 and leaves 50 free on
    // each side.
    const qreal s = m_fit == Fit::Cover ? std::max(sx, sy) : std::min(sx, sy);
    const QSizeF drawn = src * s;
    const QRectF target(area.center().x() - drawn.width() / 2, area.center().y() - drawn.height() / 2, drawn.width(),
                        drawn.height());
    // The source rectangle is in the pixmap's own pixels, unlike the device independent size used
    // for scaling.
    if (m_image.isNull())
        p.drawPixmap(target, m_pixmap, QRectF(QPointF(0, 0), QSizeF(m_pixmap.size())));
    else
        p.drawImage(target, m_image);
}

} // namespace tolvi
