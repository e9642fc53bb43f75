// SPDX-License-Identifier: Apache-2.0
#include "features/main/home/presentation/widgets/shimmer.h"

#include <QDateTime>
#include <QLinearGradient>

namespace tolvi {

namespace {
constexpr int kPeriodMs = 1400;
constexpr int kTickMs = 40;
} // namespace

Shimmer &Shimmer::instance() {
    static Shimmer shimmer;
    return shimmer;
}

Shimmer::Shimmer() : m_startMs(QDateTime::currentMSecsSinceEpoch()) {
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &Shimmer::tick);
}

double Shimmer::phase() const {
    const qint64 t = (QDateTime::currentMSecsSinceEpoch() - m_startMs) % kPeriodMs;
    return double(t) / kPeriodMs;
}

QBrush Shimmer::brush(const QRect &area) const {
    const double p = phase();
    const double w = std::max(1, area.width());
    const double centre = area.left() - w * 0.5 + p * w * 2.0;
    QLinearGradient g(QPointF(centre - w * 0.35, 0), QPointF(centre + w * 0.35, 0));
    const QColor base(0xE0, 0xE0, 0xE0);
    const QColor light(0xF5, 0xF5, 0xF5);
    g.setColorAt(0.0, base);
    g.setColorAt(0.5, light);
    g.setColorAt(1.0, base);
    return QBrush(g);
}

void Shimmer::attach(QWidget *widget) {
    for (const auto &w : m_widgets)
        if (w == widget)
            return;
    m_widgets.emplace_back(widget);
    if (!m_timer.isActive())
        m_timer.start();
}

void Shimmer::detach(QWidget *widget) {
    std::erase_if(m_widgets, [widget](const QPointer<QWidget> &w) { return !w || w == widget; });
    if (m_widgets.empty())
        m_timer.stop();
}

void Shimmer::tick() {
    std::erase_if(m_widgets, [](const QPointer<QWidget> &w) { return !w; });
    if (m_widgets.empty()) {
        m_timer.stop();
        return;
    }
    for (const auto &w : m_widgets)
        if (w->isVisible())
            w->update();
}

} // namespace tolvi
