// SPDX-License-Identifier: Apache-2.0
#include "core/utils/icons.h"

#include "core/utils/asset_files.h"
#include "core/utils/drawn_once.h"
#include <QPainter>
#include <QSvgRenderer>

namespace tolvi {

namespace {

// Outlines on a 24 x 24 grid, stroked with the icon's colour.
QString outline(AppIcon icon) {
    switch (icon) {
    case AppIcon::AlertBox:
        // The dot's fill='C' is a placeholder that svgFor() swaps for the icon's colour; shapes
        // without a fill of their own inherit "none" from the root element and stay hollow.
        return QStringLiteral("<rect x='3' y='3' width='18' height='18' rx='3'/><path d='M12 7v6'/>"
                              "<circle cx='12' cy='16.5' r='0.6' fill='C'/>");
    case AppIcon::Eye:
        return QStringLiteral("<path d='M1.5 12S5.5 5 12 5s10.5 7 10.5 7-4 7-10.5 7S1.5 12 1.5 12z'/>"
                              "<circle cx='12' cy='12' r='3'/>");
    case AppIcon::EyeOff:
        return QStringLiteral("<path d='M1.5 12S5.5 5 12 5s10.5 7 10.5 7-4 7-10.5 7S1.5 12 1.5 12z'/>"
                              "<circle cx='12' cy='12' r='3'/><path d='M3 3l18 18'/>");
    case AppIcon::Cart:
        return QStringLiteral("<path d='M2.5 4h2.5l2.4 10.2a1 1 0 0 0 1 .8h9a1 1 0 0 0 1-.8L20.5 8H6.2'/>"
                              "<circle cx='9.5' cy='19.5' r='1.5'/><circle cx='17' cy='19.5' r='1.5'/>");
    case AppIcon::Cutlery:
        return QStringLiteral("<path d='M6 3v7a2 2 0 0 0 4 0V3M8 3v18'/>"
                              "<path d='M17 21V3c-2.2 1.2-3 3.5-3 6.5V13h3'/>");
    case AppIcon::Receipt:
        return QStringLiteral("<path d='M5 2.5h14v19l-2.3-1.5-2.4 1.5-2.3-1.5-2.4 1.5L7.3 20 5 21.5z'/>"
                              "<path d='M8.5 7.5h7M8.5 11.5h7M8.5 15.5h4'/>");
    case AppIcon::Search: return QStringLiteral("<circle cx='10.5' cy='10.5' r='6.5'/><path d='M15.5 15.5L21 21'/>");
    case AppIcon::Settings:
        return QStringLiteral("<circle cx='12' cy='12' r='3.2'/>"
                              "<path d='M12 2.5v3M12 18.5v3M2.5 12h3M18.5 12h3M5.3 5.3l2.1 2.1M16.6 16.6l2.1 2.1"
                              "M5.3 18.7l2.1-2.1M16.6 7.4l2.1-2.1'/><circle cx='12' cy='12' r='6.5'/>");
    case AppIcon::Plus: return QStringLiteral("<path d='M12 5v14M5 12h14'/>");
    case AppIcon::Minus: return QStringLiteral("<path d='M5 12h14'/>");
    case AppIcon::PlusCircle: return QStringLiteral("<circle cx='12' cy='12' r='9.5'/><path d='M12 7.5v9M7.5 12h9'/>");
    case AppIcon::MinusCircle: return QStringLiteral("<circle cx='12' cy='12' r='9.5'/><path d='M7.5 12h9'/>");
    case AppIcon::Bin:
        return QStringLiteral("<path d='M3.5 6h17M9 6V3.5h6V6M5.5 6l1 15h11l1-15M10 10.5v6.5M14 10.5v6.5'/>");
    case AppIcon::ArrowBack: return QStringLiteral("<path d='M20 12H4M10 6l-6 6 6 6'/>");
    case AppIcon::Close: return QStringLiteral("<path d='M6 6l12 12M18 6L6 18'/>");
    case AppIcon::Info:
        return QStringLiteral("<circle cx='12' cy='12' r='9.5'/><path d='M12 11v6'/>"
                              "<circle cx='12' cy='7.5' r='0.6' fill='C'/>");
    case AppIcon::CheckCircle:
        return QStringLiteral("<circle cx='12' cy='12' r='9.5'/><path d='M7.5 12.5l3 3 6-6.5'/>");
    case AppIcon::Warning:
        return QStringLiteral("<path d='M12 3L1.8 20.5h20.4z'/><path d='M12 9.5v5'/>"
                              "<circle cx='12' cy='17.3' r='0.6' fill='C'/>");
    }
    // Reached only by a value outside the enum, as each named icon returns above; the picture is
    // then blank.
    return {};
}

// Wraps an outline in a complete SVG document. The stroke settings stand on the root element, and
// the shapes inherit them, so an outline carries geometry only.
QByteArray svgFor(const QString &outline, const QColor &color) {
    // This form, such as "#ff0000", has no alpha, so a see-through colour passes its alpha
    // separately as stroke-opacity: alpha 128 of 255 gives about 0.5.
    const QString c = color.name(QColor::HexRgb);
    QString body = outline;
    body.replace(QStringLiteral("fill='C'"), QStringLiteral("fill='%1'").arg(c));
    // The arg() call with three strings fills the places in a single pass, so a "%1" inside the
    // body would not be taken for a place to fill.
    return QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' fill='none' stroke='%1' "
                          "stroke-width='2' stroke-linecap='round' stroke-linejoin='round'%2>%3</svg>")
        .arg(c, color.alpha() < 255 ? QStringLiteral(" stroke-opacity='%1'").arg(color.alphaF()) : QString(), body)
        .toUtf8();
}

} // namespace

QPixmap iconPixmap(AppIcon icon, const QColor &color, int logicalSize, qreal dpr) {
    return outlinePixmap(outline(icon), color, logicalSize, dpr);
}

// Draws in device pixels and then marks the pixmap with its ratio, so that it shows at
// logicalSize. Named icons come through here too and share the cache with free outlines.
QPixmap outlinePixmap(const QString &outline, const QColor &color, int logicalSize, qreal dpr) {
    // The product is cut, not rounded: 24 at 1.5 gives 36, 15 at 1.25 gives 18. At least 1,
    // because a pixmap of size 0 is null and cannot be painted on.
    const int px = std::max(1, int(logicalSize * dpr));
    // Whatever changes the picture must be in the key. The ratio stands beside the pixel size
    // because 48 pixels may be 24 at 2.0 or 48 at 1.0, which show at different sizes. The outline
    // goes in last, so that no later arg() can alter its text.
    const QString key = QStringLiteral("tolvi.icon:%1:%2:%3:%4").arg(px).arg(dpr).arg(color.rgba(), 0, 16).arg(outline);
    return drawnOnce(key, [&] {
        QPixmap pm(px, px);
        // A new pixmap starts with undefined content, so it is cleared before drawing.
        pm.fill(Qt::transparent);
        QSvgRenderer renderer(svgFor(outline, color));
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p);
        p.end();
        // Set after painting: until then the painter works in plain device pixels and the drawing
        // fills the whole px square.
        pm.setDevicePixelRatio(dpr);
        return pm;
    });
}

// Both bitmaps have the same logical size, one for normal and one for double-density screens;
// QIcon chooses between them when it draws.
QIcon appIcon(AppIcon icon, const QColor &color, int logicalSize) {
    QIcon result;
    result.addPixmap(iconPixmap(icon, color, logicalSize, 1.0));
    result.addPixmap(iconPixmap(icon, color, logicalSize, 2.0));
    return result;
}

// An SVG is stretched to fill the given size, while other pictures keep their proportions inside
// it and may come out smaller on one side. The tint applies to SVGs only.
QPixmap assetPixmap(const QString &assetPath, const QSize &logicalSize, qreal dpr, const QColor &tint) {
    const QSize px(std::max(1, int(logicalSize.width() * dpr)), std::max(1, int(logicalSize.height() * dpr)));
    // As with outlines, the key holds each input that changes the picture, and the path is filled
    // in last so that a "%" in it stays as it is.
    const QString key = QStringLiteral("tolvi.asset:%1x%2:%3:%4:%5")
                            .arg(px.width())
                            .arg(px.height())
                            .arg(dpr)
                            .arg(tint.isValid() ? tint.rgba() : 0u, 0, 16)
                            .arg(assetPath);
    return drawnOnce(key, [&] {
        const QString path = assetFile(assetPath);
        QPixmap pm;
        if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
            pm = QPixmap(px);
            pm.fill(Qt::transparent);
            QSvgRenderer renderer(path);
            // The painter ends with this block, before the pixel ratio is set below.
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            renderer.render(&p);
            if (tint.isValid()) {
                // SourceIn keeps the alpha already drawn and takes the colour from the fill, so
                // filling the whole rectangle recolours just the drawn shapes and keeps their
                // smooth edges. The default mode would paint a solid block.
                p.setCompositionMode(QPainter::CompositionMode_SourceIn);
                p.fillRect(pm.rect(), tint);
            }
        } else {
            QPixmap source(path);
            // A null picture is not cached by drawnOnce(), so the next call tries the file again.
            if (source.isNull())
                return QPixmap();
            // A 200 x 100 picture in a box of 50 x 50 pixels becomes 50 x 25.
            pm = source.scaled(px, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        pm.setDevicePixelRatio(dpr);
        return pm;
    });
}

} // namespace tolvi
