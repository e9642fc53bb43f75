// SPDX-License-Identifier: Apache-2.0
#include "features/more_items/presentation/widgets/more_icons.h"

#include "core/utils/icons.h"

namespace tolvi {

namespace {

// Outlines on a 24 x 24 grid, stroked with the icon's colour ("C").
QString outline(MoreIcon icon) {
    // Each case gives only the inner SVG elements, and moreIconPixmap() hands them to
    // outlinePixmap() with the colour and size. There is no default branch, so a compiler can warn
    // when a new icon has no case.
    switch (icon) {
    case MoreIcon::Translate:
        return QStringLiteral("<path d='M3 5.5h10M8 3v2.5M5.5 5.5c.9 3 3.1 5.6 6 7M10.5 5.5c-.9 3.3-3.2 6.1-6.8 8'/>"
                              "<path d='M12.5 21l4.2-10 4.3 10M14 17.5h5.4'/>");
    case MoreIcon::Settings:
        // The adjacent literals join into one path, and the second piece goes on inside the same
        // attribute. It can start without a space because the M ends the number before it.
        return QStringLiteral("<circle cx='12' cy='12' r='3.2'/>"
                              "<path d='M12 2.5v3M12 18.5v3M2.5 12h3M18.5 12h3M5.3 5.3l2.1 2.1M16.6 16.6l2.1 2.1"
                              "M5.3 18.7l2.1-2.1M16.6 7.4l2.1-2.1'/><circle cx='12' cy='12' r='6.5'/>");
    case MoreIcon::Printer:
        return QStringLiteral("<path d='M6.5 9V3h11v6'/><rect x='2.5' y='9' width='19' height='8.5' rx='2'/>"
                              "<path d='M6.5 14h11v7h-11z'/><circle cx='18' cy='12' r='0.5' fill='C'/>");
    case MoreIcon::InfoOutline:
        return QStringLiteral("<circle cx='12' cy='12' r='9.5'/><path d='M12 11v6'/>"
                              "<circle cx='12' cy='7.5' r='0.6' fill='C'/>");
    case MoreIcon::ShieldLock:
        return QStringLiteral(
            "<path d='M12 2.5l8 3v6c0 5-3.4 8.6-8 10-4.6-1.4-8-5-8-10v-6z'/>"
            "<rect x='9' y='11' width='6' height='5' rx='1'/><path d='M10.2 11V9.4a1.8 1.8 0 0 1 3.6 0V11'/>");
    case MoreIcon::AccountCancel:
        return QStringLiteral("<circle cx='9.5' cy='7.5' r='4'/><path d='M2.5 21c0-3.9 3.1-7 7-7 1.5 0 2.9.5 4 1.2'/>"
                              "<path d='M16 15l5 5M21 15l-5 5'/>");
    case MoreIcon::Logout:
        return QStringLiteral(
            "<path d='M9.5 21h-4a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2h4'/><path d='M16 17l5-5-5-5M21 12H9'/>");
    // The tip lies at x = 16, so the arrow points right. Nothing here mirrors it.
    case MoreIcon::ForwardArrow: return QStringLiteral("<path d='M9 5l7 7-7 7'/>");
    // The frame's top edge stops at x = 13 and its right edge at y = 11.5, which leaves the corner
    // free for the plus at 16 to 22 by 2 to 8.
    case MoreIcon::ImagePlus:
        return QStringLiteral("<path d='M13 4.5H5a2 2 0 0 0-2 2v12a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2v-7'/>"
                              "<circle cx='8.5' cy='9.5' r='1.6'/><path d='M19 16l-4.5-4.5L5.5 20.5'/>"
                              "<path d='M19 2v6M16 5h6'/>");
    // The disc comes first because later SVG elements cover earlier ones. The exclamation mark is
    // fixed white, so it would vanish if the icon were drawn in white.
    case MoreIcon::ErrorMark:
        return QStringLiteral("<circle cx='12' cy='12' r='10' fill='C'/><path d='M12 6.8v6.4' stroke='#FFFFFF'/>"
                              "<circle cx='12' cy='16.8' r='0.7' fill='#FFFFFF' stroke='#FFFFFF'/>");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

} // namespace

QPixmap moreIconPixmap(MoreIcon icon, const QColor &color, int logicalSize, qreal dpr) {
    return outlinePixmap(outline(icon), color, logicalSize, dpr);
}

} // namespace tolvi
