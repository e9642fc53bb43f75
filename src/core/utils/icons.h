// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace tolvi {

// The program's line icons, drawn from small vector outlines in any colour.
enum class AppIcon {
    AlertBox,
    Eye,
    EyeOff,
    Cart,
    Cutlery,
    Receipt,
    Search,
    Settings,
    Plus,
    Minus,
    PlusCircle,
    MinusCircle,
    Bin,
    ArrowBack,
    Close,
    Info,
    CheckCircle,
    Warning,
};

QPixmap iconPixmap(AppIcon icon, const QColor &color, int logicalSize, qreal devicePixelRatio = 2.0);
QIcon appIcon(AppIcon icon, const QColor &color, int logicalSize = 24);
// Any outline on the same 24 x 24 grid, drawn the same way ("C" in a fill
// stands for the icon's colour): for the icons a feature keeps to itself.
QPixmap outlinePixmap(const QString &outline, const QColor &color, int logicalSize, qreal devicePixelRatio = 2.0);
// A picture from the installed assets (asset_files.h), e.g. "assets/svgs/email.svg",
// drawn at the given size; SVGs may be tinted with a colour.
QPixmap assetPixmap(const QString &assetPath, const QSize &logicalSize, qreal devicePixelRatio = 2.0,
                    const QColor &tint = QColor());

} // namespace tolvi
