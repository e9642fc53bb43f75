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
// A picture from the bundled assets (":/assets/..."), e.g. "assets/svgs/email.svg",
// drawn at the given size; SVGs may be tinted with a colour.
QPixmap assetPixmap(const QString &assetPath, const QSize &logicalSize, qreal devicePixelRatio = 2.0,
                    const QColor &tint = QColor());

} // namespace tolvi
