// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace tolvi {

// A circular progress indicator: a light grey track and an accent arc. With
// a fraction it shows that part of the circle; without one it spins.
class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(QWidget *parent = nullptr, int diameter = 36);

    void setFraction(std::optional<double> fraction);
    std::optional<double> fraction() const { return m_fraction; }
    bool isSpinning() const { return !m_fraction.has_value(); }
    void setDiameter(int diameter);
    void setColors(const QColor &track, const QColor &arc);

    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void updateAnimation();
    int m_diameter;
    std::optional<double> m_fraction;
    QColor m_track;
    QColor m_arc;
    QVariantAnimation *m_animation;
    int m_angle = 0;
};

} // namespace tolvi
