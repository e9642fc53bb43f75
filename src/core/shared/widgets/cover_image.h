// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace tolvi {

// Draws a picture scaled to cover the whole widget (cropping what overflows),
// or to fit inside it.
class CoverImage : public QWidget {
    Q_OBJECT
public:
    enum class Fit { Cover, Contain };
    explicit CoverImage(QWidget *parent = nullptr);
    CoverImage(const QPixmap &pixmap, QWidget *parent = nullptr);
    CoverImage(const QImage &image, QWidget *parent = nullptr);

    void setPixmap(const QPixmap &pixmap);
    void setImage(const QImage &image);
    bool hasPicture() const { return !m_pixmap.isNull() || !m_image.isNull(); }
    const QPixmap &pixmap() const { return m_pixmap; }
    void setFit(Fit fit);
    // Rounded corners: radius and which corners (all by default).
    void setCornerRadius(qreal radius, bool topOnly = false);
    void setCircle(bool circle);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixmap;
    QImage m_image; // drawn as is, without a conversion to a pixmap
    Fit m_fit = Fit::Cover;
    qreal m_radius = 0;
    bool m_topOnly = false;
    bool m_circle = false;
};

} // namespace tolvi
