// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QColor>
#include <QFont>

namespace tolvi {

// A text style: font and colour.
struct TextStyle {
    QFont font;
    QColor color;
    TextStyle withSize(double px) const;
    TextStyle withWeight(int weight) const;
    TextStyle withColor(const QColor &c) const;
};

// The shared text styles, all in the "Cairo" family. On phone-sized devices
// the sizes are scaled font units; otherwise the numbered styles use plain
// logical pixels (kTextStyleF26 is always scaled).
namespace CustomTextStyle {
QFont cairo(double pixelSize, int weight = 400);
TextStyle kTextStyleF7();
TextStyle kTextStyleF8();
TextStyle kTextStyleF10();
TextStyle kTextStyleF11();
TextStyle kTextStyleF12();
TextStyle kTextStyleF13();
TextStyle kTextStyleF14();
TextStyle kTextStyleF15();
TextStyle kTextStyleF16();
TextStyle kTextStyleF18();
TextStyle kTextStyleF20();
TextStyle kTextStyleF26();
TextStyle kBtnTextStyle();
TextStyle kFormFieldTextStyle();
// The numbered style of size n (any of the above numbers).
TextStyle numbered(int n);
} // namespace CustomTextStyle

// Registers the bundled fonts and maps the "Cairo" family onto them.
void registerAppFonts();

} // namespace tolvi
