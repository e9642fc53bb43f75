// SPDX-License-Identifier: Apache-2.0
#include "core/shared/widgets/spinner.h"

#include "core/utils/app_colors.h"

#include <QPainter>
#include <QVariantAnimation>

namespace tolvi {

// Paints a track circle and over it an arc that is fixed for a fraction and turns without one. An
// endless animation writes 0 to 360 degrees into m_angle and repaints at each change.
// updateAnimation() lets it run only while the spinner is visible and has no fraction, so
// setFraction, showEvent and hideEvent all call it.
Spinner::Spinner(QWidget *parent, int diameter)
    : QWidget(parent), m_diameter(diameter), m_track(AppColors::lightGrey), m_arc(AppColors::accent),
      m_animation(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("spinner"));
    setFixedSize(diameter, diameter);
    setAccessibleName(QStringLiteral("progress"));
    m_animation->setStartValue(0);
    m_animation->setEndValue(360);
    m_animation->setDuration(1100);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_angle = v.toInt();
        update();
    });
}

void Spinner::setFraction(std::optional<double> fraction) {
    // Keeps the arc within one full circle: 1.5 becomes 1.0. No fraction stays no fraction.
    if (fraction)
        fraction = std::clamp(*fraction, 0.0, 1.0);
    m_fraction = fraction;
    updateAnimation();
    update();
}

void Spinner::setDiameter(int diameter) {
    m_diameter = diameter;
    setFixedSize(diameter, diameter);
    update();
}

void Spinner::setColors(const QColor &track, const QColor &arc) {
    m_track = track;
    m_arc = arc;
    update();
}

void Spinner::updateAnimation() {
    const bool spin = isVisible() && !m_fraction;
    if (spin && m_animation->state() != QAbstractAnimation::Running)
        m_animation->start();
    else if (!spin && m_animation->state() == QAbstractAnimation::Running)
        m_animation->stop();
}

void Spinner::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    updateAnimation();
}

void Spinner::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    updateAnimation();
}

void Spinner::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = std::max(2.0, m_diameter / 10.0);
    // A pen is centred on its path, so half the stroke is taken off each side: diameter 36 has
    // stroke 3.6 and inset 1.8.
    const QRectF r = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    p.setPen(QPen(m_track, stroke));
    p.drawEllipse(r);
    QPen arc(m_arc, stroke, Qt::SolidLine, Qt::RoundCap);
    p.setPen(arc);
    // In sixteenths of a degree from twelve o'clock, clockwise when negative: 0.25 gives -1440.
    // The spinning arc spans 100 degrees.
    if (m_fraction)
        p.drawArc(r, 90 * 16, -int(*m_fraction * 360 * 16));
    else
        p.drawArc(r, (90 - m_angle) * 16, -100 * 16);
}

} // namespace tolvi
