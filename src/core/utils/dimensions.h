// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>
#include <QSizeF>

#include <algorithm>

namespace tolvi {

// Sizes scaled against the design size of 360 x 800 logical pixels. The root
// updates the window size; screens read the scaled values when they lay
// themselves out and again on changed(). The program's is put in place by
// the composition root as ProcessWide<Dimensions>.
class Dimensions : public QObject {
    Q_OBJECT
public:
    static constexpr double designWidth = 360.0;
    static constexpr double designHeight = 800.0;

    Dimensions() = default;
    // The sizes in place (ProcessWide<Dimensions>::require()).
    static Dimensions &instance();

    void setScreenSize(const QSizeF &size);
    QSizeF screenSize() const { return m_size; }

    double widthUnit() const { return m_size.width() / designWidth; }
    double heightUnit() const { return m_size.height() / designHeight; }
    double radiusUnit() const { return std::min(widthUnit(), heightUnit()); }
    double fontUnit() const { return widthUnit(); }

    // Scaled values.
    static double w(double v) { return v * instance().widthUnit(); }
    static double h(double v) { return v * instance().heightUnit(); }
    static double r(double v) { return v * instance().radiusUnit(); }
    static double sp(double v) { return v * instance().fontUnit(); }

    static double f7() { return sp(7); }
    static double f8() { return sp(8); }
    static double f10() { return sp(10); }
    static double f11() { return sp(11); }
    static double f12() { return sp(12); }
    static double f13() { return sp(13); }
    static double f14() { return sp(14); }
    static double f15() { return sp(15); }
    static double f16() { return sp(16); }
    static double f18() { return sp(18); }
    static double f20() { return sp(20); }
    static double f24() { return sp(24); }
    static double f26() { return sp(26); }
    static double r10() { return r(10); }
    static double r12() { return r(12); }
    static double r15() { return r(15); }
    static double r24() { return r(24); }
    static double r25() { return r(25); }
    static constexpr int w300Light = 300;
    static constexpr int w400Regular = 400;
    static constexpr int w600SemiBold = 600;
    static constexpr int w700Bold = 700;

    // A tablet has its shortest side above 600 logical pixels.
    static bool isDeviceTablet(const QSizeF &size) { return std::min(size.width(), size.height()) > 600.0; }
    static bool isDeviceTablet() { return isDeviceTablet(instance().m_size); }

Q_SIGNALS:
    void changed();

private:
    QSizeF m_size{designWidth, designHeight};
};

} // namespace tolvi
