// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

class QBrush;

namespace tolvi {

// The shimmer of loading placeholders: a light band sweeping across grey
// shapes. Each widget that shows placeholders owns one (a child object of
// the widget), which repaints it on every tick while it runs and the widget
// is visible. The band's place is a function of the monotonic clock, so all
// placeholders on screen sweep together without sharing a clock object.
class Shimmer : public QObject {
    Q_OBJECT
public:
    // `widget` is repainted and owns the shimmer.
    explicit Shimmer(QWidget *widget);

    // Started while the widget shows placeholders, stopped otherwise: a
    // stopped shimmer costs nothing.
    void setRunning(bool running);
    bool isRunning() const { return m_timer.isActive(); }

    // The band's position, 0..1 across the widget.
    static double phase();
    // The brush of placeholder shapes inside `area` (a widget's rect).
    static QBrush brush(const QRect &area);

private:
    void tick();
    QPointer<QWidget> m_widget;
    QTimer m_timer;
};

} // namespace tolvi
