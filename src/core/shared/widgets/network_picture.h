// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/helpers/network_image_loader.h"
#include "core/utils/app_colors.h"

#include <QPainterPath>
#include <QPixmap>
#include <QUrl>
#include <QWidget>

class QPainter;

namespace tolvi {

class NetworkImageProgress;

// Drawing of network pictures (NetworkImageLoader): the picture cropped to
// fill the area when it is there, the download progress while it comes, the
// logo ("assets/images/logo_without.png") when there is no address or the
// picture cannot be loaded.
namespace NetworkPicture {

struct Look {
    qreal radius = 0;     // rounded corners
    bool topOnly = false; // only the top corners rounded
    QColor background = AppColors::grey(100);
};

// Paints the picture of `url` (asking the loader for it) into `rect` and
// answers its status. `spinAngle` turns the progress arc of a download of
// unknown size.
NetworkImageLoader::Status paint(QPainter &painter, const QRect &rect, const QUrl &url, const Look &look,
                                 int spinAngle);
// The progress arc of NetworkImageProgress, painted (for painted cards).
void paintProgress(QPainter &painter, const QRect &rect, qint64 received, qint64 expected, int spinAngle);
// The logo contained in `rect` over the look's background.
void paintLogo(QPainter &painter, const QRect &rect, const Look &look);
// A picture scaled to cover `size` (cropped to fill), kept for later paints.
QPixmap coverPixmap(const QUrl &url, const QImage &image, const QSize &size, qreal dpr);
QPainterPath shape(const QRectF &rect, const Look &look);

} // namespace NetworkPicture

// A network picture as a widget: cropped to fill the widget, with a
// NetworkImageProgress over it while it downloads and the logo as fallback.
class NetworkImageView : public QWidget {
    Q_OBJECT
public:
    explicit NetworkImageView(QWidget *parent = nullptr);
    void setUrl(const QUrl &url);
    const QUrl &url() const { return m_url; }
    void setLook(const NetworkPicture::Look &look);
    NetworkImageLoader::Status status() const { return m_status; }
    NetworkImageProgress *progress() const { return m_progress; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void onUpdated(const QUrl &url);
    void sync();
    QUrl m_url;
    NetworkPicture::Look m_look;
    NetworkImageLoader::Status m_status = NetworkImageLoader::Status::None;
    NetworkImageProgress *m_progress;
};

} // namespace tolvi
