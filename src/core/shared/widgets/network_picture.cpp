// SPDX-License-Identifier: Apache-2.0
#include "core/shared/widgets/network_picture.h"

#include "core/shared/widgets/network_image_progress.h"
#include "core/utils/app_colors.h"
#include "core/utils/asset_files.h"
#include "core/utils/svg_cache.h"

#include <QCache>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tolvi {

namespace NetworkPicture {

namespace {
// Draws pictures that come from NetworkImageLoader, through free functions for painters and
// through a widget. paint() requests the address and then, by status, draws the cropped picture,
// the logo or the background with a progress arc. Scaled pixmaps of pictures and logos share one
// cache of 48 MiB, with the cost counted in bytes. NetworkImageView stores the last status in
// sync(), which runs on a new address, on show and on the loader's signal, and its paintEvent
// draws from that stored status.
QCache<QString, QPixmap> &scaledCache() {
    static QCache<QString, QPixmap> cache(48 * 1024 * 1024);
    return cache;
}

// Loaded at the first call and kept for the rest of the run. A failed load leaves a null image,
// which paintLogo tests for.
const QImage &logoImage() {
    static const QImage logo(assetFile(AppImages::logoWithout));
    return logo;
}
} // namespace

QPainterPath shape(const QRectF &rect, const Look &look) {
    QPainterPath path;
    if (look.radius <= 0) {
        path.addRect(rect);
        return path;
    }
    if (!look.topOnly) {
        path.addRoundedRect(rect, look.radius, look.radius);
        return path;
    }
    // Half the shorter side is the limit, so the two top arcs cannot overlap: radius 30 in a 40 by
    // 100 rect becomes 20.
    const qreal r = std::min(look.radius, std::min(rect.width(), rect.height()) / 2);
    path.moveTo(rect.left(), rect.bottom());
    path.lineTo(rect.left(), rect.top() + r);
    // Qt measures angles counter-clockwise from three o'clock. This arc runs clockwise from the
    // left edge (180) to the top (90), and the next one from the top to the right edge (0).
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * r, 2 * r), 180, -90);
    path.lineTo(rect.right() - r, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * r, rect.top(), 2 * r, 2 * r), 90, -90);
    path.lineTo(rect.right(), rect.bottom());
    path.closeSubpath();
    return path;
}

QPixmap coverPixmap(const QUrl &url, const QImage &image, const QSize &size, qreal dpr) {
    // The key names the address, not the image data, so an address has to stand for the same
    // picture as long as its entry lives.
    const QString key = QStringLiteral("%1|%2x%3@%4").arg(url.toString()).arg(size.width()).arg(size.height()).arg(dpr);
    if (const QPixmap *hit = scaledCache().object(key))
        return *hit;
    // Truncation could give 0 for a tiny size, hence the minimum of one device pixel each way.
    const QSize device(std::max(1, int(size.width() * dpr)), std::max(1, int(size.height() * dpr)));
    const QImage scaled = image.scaled(device, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // The scaled image covers the target in both directions and the surplus is cut evenly: a 400
    // by 200 image for a 100 by 100 target becomes 200 by 100, cropped from x = 50.
    const QRect crop((scaled.width() - device.width()) / 2, (scaled.height() - device.height()) / 2, device.width(),
                     device.height());
    QPixmap pixmap = QPixmap::fromImage(scaled.copy(crop));
    pixmap.setDevicePixelRatio(dpr);
    // The cache owns its own copy and deletes it at once if it costs more than the whole cache, so
    // the local pixmap is the one returned. The cost is four bytes a pixel: 100 by 100 counts
    // 40000.
    scaledCache().insert(key, new QPixmap(pixmap), int(pixmap.width() * pixmap.height() * 4));
    return pixmap;
}

void paintLogo(QPainter &painter, const QRect &rect, const Look &look) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(shape(rect, look));
    painter.fillRect(rect, look.background);
    const QImage &logo = logoImage();
    if (!logo.isNull()) {
        // The logo is fitted into a square of 70 percent of the shorter side, so a 200 by 100 rect
        // gives it at most 70 by 70.
        const int side = int(std::min(rect.width(), rect.height()) * 0.7);
        const QSize s = logo.size().scaled(side, side, Qt::KeepAspectRatio);
        const QRect target(rect.center().x() - s.width() / 2, rect.center().y() - s.height() / 2, s.width(),
                           s.height());
        // Scaled once per size, not at every paint.
        const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QString key = QStringLiteral("logo|%1x%2@%3").arg(s.width()).arg(s.height()).arg(dpr);
        const QPixmap *scaled = scaledCache().object(key);
        if (!scaled && !s.isEmpty()) {
            QPixmap pixmap = QPixmap::fromImage(logo.scaled(s * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            pixmap.setDevicePixelRatio(dpr);
            scaledCache().insert(key, new QPixmap(pixmap), int(pixmap.width() * pixmap.height() * 4));
            // Looked up again because insert deletes a pixmap too large for the cache; the pointer
            // is then null and the drawing is skipped.
            scaled = scaledCache().object(key);
        }
        if (scaled)
            painter.drawPixmap(target.topLeft(), *scaled);
    }
    painter.restore();
}

void paintProgress(QPainter &painter, const QRect &rect, qint64 received, qint64 expected, int spinAngle) {
    // 28 is also the diameter of the spinner in NetworkImageProgress. Smaller rects keep a margin
    // of 2 on each side: 30 by 20 gives 16. At 4 or less the inset of the arc below would leave
    // nothing to draw.
    const int d = std::min({28, rect.width() - 4, rect.height() - 4});
    if (d <= 4)
        return;
    const QRectF circle(rect.center().x() - d / 2.0, rect.center().y() - d / 2.0, d, d);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(AppColors::accent, 3);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // drawArc counts in sixteenths of a degree and a negative span runs clockwise: a fraction of
    // 0.25 is -1440 from twelve o'clock. Without a fraction, a growing spinAngle moves the start
    // of a 100 degree arc clockwise.
    if (auto fraction = NetworkImageProgress::fractionOf(received, expected))
        painter.drawArc(circle.adjusted(2, 2, -2, -2), 90 * 16, -int(*fraction * 360 * 16));
    else
        painter.drawArc(circle.adjusted(2, 2, -2, -2), -spinAngle * 16, 100 * 16);
    painter.restore();
}

NetworkImageLoader::Status paint(QPainter &painter, const QRect &rect, const QUrl &url, const Look &look,
                                 int spinAngle) {
    if (rect.isEmpty())
        return NetworkImageLoader::Status::None;
    // No address counts as a failure and gets the logo without asking the loader.
    if (url.isEmpty()) {
        paintLogo(painter, rect, look);
        return NetworkImageLoader::Status::Failed;
    }
    const NetworkImageLoader::Picture picture = NetworkImageLoader::instance().request(url);
    switch (picture.status) {
    case NetworkImageLoader::Status::Ready: {
        const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QPixmap pixmap = coverPixmap(url, picture.image, rect.size(), dpr);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        // The pixmap already has the size of rect, so only rounded corners need a clip.
        // Intersecting keeps a clip the caller has set.
        if (look.radius > 0)
            painter.setClipPath(shape(rect, look), Qt::IntersectClip);
        painter.drawPixmap(rect.topLeft(), pixmap);
        painter.restore();
        break;
    }
    case NetworkImageLoader::Status::Failed: paintLogo(painter, rect, look); break;
    // Any other status, such as Queued or Loading, is drawn as a picture still on its way.
    default: {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(look.background);
        painter.drawPath(shape(rect, look));
        painter.restore();
        paintProgress(painter, rect, picture.received, picture.expected, spinAngle);
        break;
    }
    }
    return picture.status;
}

} // namespace NetworkPicture

NetworkImageView::NetworkImageView(QWidget *parent) : QWidget(parent), m_progress(new NetworkImageProgress(this)) {
    setObjectName(QStringLiteral("networkImage"));
    m_progress->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_progress);
    connect(&NetworkImageLoader::instance(), &NetworkImageLoader::updated, this, &NetworkImageView::onUpdated);
}

void NetworkImageView::setUrl(const QUrl &url) {
    m_url = url;
    sync();
    update();
}

void NetworkImageView::setLook(const NetworkPicture::Look &look) {
    m_look = look;
    update();
}

void NetworkImageView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The view is visible by now, so sync() uses request() where it used peek() while hidden.
    sync();
}

void NetworkImageView::onUpdated(const QUrl &url) {
    // The loader's signal serves every address, so those of other views are dropped here.
    if (url != m_url)
        return;
    sync();
    update();
}

void NetworkImageView::sync() {
    if (m_url.isEmpty()) {
        m_status = NetworkImageLoader::Status::Failed;
    } else {
        const auto picture =
            isVisible() ? NetworkImageLoader::instance().request(m_url) : NetworkImageLoader::instance().peek(m_url);
        m_status = picture.status;
        m_progress->setProgress(picture.received, picture.expected);
    }
    const bool loading =
        m_status == NetworkImageLoader::Status::Queued || m_status == NetworkImageLoader::Status::Loading;
    m_progress->setVisible(loading);
}

void NetworkImageView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // The child NetworkImageProgress shows the arc on top, so just the background is painted;
    // NetworkPicture::paint would draw a second arc.
    if (m_status == NetworkImageLoader::Status::Queued || m_status == NetworkImageLoader::Status::Loading) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_look.background);
        painter.drawPath(NetworkPicture::shape(rect(), m_look));
        return;
    }
    if (m_status == NetworkImageLoader::Status::Ready) {
        NetworkPicture::paint(painter, rect(), m_url, m_look, 0);
        return;
    }
    // Failed and None end here, so a view that was never given an address shows the logo too.
    NetworkPicture::paintLogo(painter, rect(), m_look);
}

} // namespace tolvi
