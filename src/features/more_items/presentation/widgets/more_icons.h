// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace tolvi {

// The line icons of the More menu and its screens, drawn in any colour.
enum class MoreIcon {
    Translate,
    Settings,
    Printer,
    InfoOutline,
    ShieldLock,
    AccountCancel,
    Logout,
    ForwardArrow, // points to the end side: mirror it right to left
    ImagePlus,
    ErrorMark, // a filled disc with an exclamation mark
};

QPixmap moreIconPixmap(MoreIcon icon, const QColor &color, int logicalSize, qreal devicePixelRatio = 2.0);

} // namespace tolvi
