// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <vector>

class QPainter;

namespace tolvi {

// The shimmer of loading placeholders: a light band sweeping across grey
// shapes. One clock drives every placeholder on screen; it ticks only while
// some shimmering widget is visible.
class Shimmer : public QObject {
    Q_OBJECT
public:
    static Shimmer &instance();

    // The band's position, 0..1 across the widget.
    double phase() const;
    // The brush of placeholder shapes inside `area` (a widget's rect).
    QBrush brush(const QRect &area) const;

    // A widget that shows placeholders: it is repainted on every tick while
    // it is visible.
    void attach(QWidget *widget);
    void detach(QWidget *widget);

private:
    Shimmer();
    void tick();
    QTimer m_timer;
    std::vector<QPointer<QWidget>> m_widgets;
    qint64 m_startMs;
};

} // namespace tolvi
