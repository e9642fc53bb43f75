// SPDX-License-Identifier: Apache-2.0
#include "core/utils/custom_text_style.h"

#include "core/utils/app_colors.h"
#include "core/utils/asset_files.h"
#include "core/utils/dimensions.h"
#include "core/utils/display_flags.h"

#include <QDir>
#include <QFontDatabase>

#include <cmath>

namespace tolvi {

// Builds text styles as plain values, a font with a colour, made afresh on each call. The fixed
// styles pass through cairo(), the numbered ones by way of numbered(), which reads the phone flag
// and the current scale; the "with" methods return changed copies and leave their source alone. A
// style already handed out keeps its pixel size when the window changes, so it has to be fetched
// again then. The family name gets its real faces from registerAppFonts().
TextStyle TextStyle::withSize(double px) const {
    TextStyle s = *this;
    // QFont refuses pixel sizes of zero or less, so the rounded size is held at 1 or more: 13.6
    // gives 14, 0.3 gives 1.
    s.font.setPixelSize(std::max(1, int(std::lround(px))));
    return s;
}

TextStyle TextStyle::withWeight(int weight) const {
    TextStyle s = *this;
    s.font.setWeight(QFont::Weight(weight));
    return s;
}

TextStyle TextStyle::withColor(const QColor &c) const {
    TextStyle s = *this;
    s.color = c;
    return s;
}

namespace CustomTextStyle {

QFont cairo(double pixelSize, int weight) {
    QFont f;
    // In order of preference: a later family serves where an earlier one is absent or lacks a
    // character.
    f.setFamilies({QStringLiteral("Cairo"), QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans Arabic"),
                   QStringLiteral("DejaVu Sans")});
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setWeight(QFont::Weight(weight));
    return f;
}

TextStyle numbered(int n) {
    // On a phone window 540 wide the font unit is 540 / 360 = 1.5, so numbered(14) gives 21
    // pixels; on a tablet it stays 14.
    const double size = DisplayFlags::isMobile ? Dimensions::sp(n) : double(n);
    return {cairo(size, Dimensions::w400Regular), AppColors::text};
}

TextStyle kTextStyleF7() {
    return numbered(7);
}
TextStyle kTextStyleF8() {
    return numbered(8);
}
TextStyle kTextStyleF10() {
    return numbered(10);
}
TextStyle kTextStyleF11() {
    return numbered(11);
}
TextStyle kTextStyleF12() {
    return numbered(12);
}
TextStyle kTextStyleF13() {
    return numbered(13);
}
TextStyle kTextStyleF14() {
    return numbered(14);
}
TextStyle kTextStyleF15() {
    return numbered(15);
}
TextStyle kTextStyleF16() {
    return numbered(16);
}
TextStyle kTextStyleF18() {
    return numbered(18);
}
TextStyle kTextStyleF20() {
    return numbered(20);
}
TextStyle kTextStyleF26() {
    return {cairo(Dimensions::f26(), Dimensions::w400Regular), AppColors::text};
}
TextStyle kBtnTextStyle() {
    return {cairo(DisplayFlags::isMobile ? Dimensions::f16() : 14, Dimensions::w400Regular), AppColors::white};
}
TextStyle kFormFieldTextStyle() {
    return {cairo(DisplayFlags::isMobile ? Dimensions::f16() : 14, Dimensions::w300Light), AppColors::text};
}

} // namespace CustomTextStyle

void registerAppFonts() {
    const QDir fonts(assetFile(QStringLiteral("assets/fonts")));
    for (const QString &file : fonts.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")})) {
        if (file.compare(QStringLiteral("Arial.ttf"), Qt::CaseSensitive) == 0)
            continue; // same face as arial.ttf
        QFontDatabase::addApplicationFont(fonts.filePath(file));
    }
    // "Cairo" is the design's family name; draw it with the bundled faces.
    QFont::insertSubstitutions(
        QStringLiteral("Cairo"),
        {QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans Arabic"), QStringLiteral("DejaVu Sans")});
}

} // namespace tolvi
