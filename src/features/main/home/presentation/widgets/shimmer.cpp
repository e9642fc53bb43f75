// SPDX-License-Identifier: Apache-2.0
#include "features/main/home/presentation/widgets/shimmer.h"

#include <QBrush>
#include <QLinearGradient>

#include <chrono>

namespace tolvi {

namespace {
// Moves a highlight across placeholders: a timer asks for a repaint every 40 ms, about 35 in a
// 1400 ms sweep, while the gradient's place comes from the clock alone, so a late tick does not
// slow the sweep.
constexpr int kPeriodMs = 1400;
constexpr int kTickMs = 40;
} // namespace

Shimmer::Shimmer(QWidget *widget) : QObject(widget), m_widget(widget) {
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &Shimmer::tick);
}

void Shimmer::setRunning(bool running) {
    if (running && !m_timer.isActive())
        m_timer.start();
    else if (!running)
        m_timer.stop();
}

double Shimmer::phase() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return double(ms % kPeriodMs) / kPeriodMs;
}

QBrush Shimmer::brush(const QRect &area) {
    const double p = phase();
    const double w = std::max(1, area.width());
    // With left 0 and width 200 the centre runs from -100 towards 300 and the band reaches 70 to
    // either side, so it starts and ends outside the area and its jump back is not seen.
    const double centre = area.left() - w * 0.5 + p * w * 2.0;
    QLinearGradient g(QPointF(centre - w * 0.35, 0), QPointF(centre + w * 0.35, 0));
    const QColor base(0xE0, 0xE0, 0xE0);
    const QColor light(0xF5, 0xF5, 0xF5);
    g.setColorAt(0.0, base);
    g.setColorAt(0.5, light);
    g.setColorAt(1.0, base);
    return QBrush(g);
}

void Shimmer::tick() {
    if (m_widget && m_widget->isVisible())
        m_widget->update();
}

} // namespace tolvi
