// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tolvi {

// The vector-picture cache: asset bytes by asset key, loaded once.
namespace AppImages {
inline const QString wifiSvg = QStringLiteral("assets/svgs/wifi.svg");
inline const QString emailSvg = QStringLiteral("assets/svgs/email.svg");
inline const QString passwordSvg = QStringLiteral("assets/svgs/password.svg");
inline const QString sarSymbolSvg = QStringLiteral("assets/svgs/sar_symbol-v1.svg");
inline const QString splash = QStringLiteral("assets/images/splash.png");
inline const QString logo = QStringLiteral("assets/images/logo.png");
inline const QString logoFlat = QStringLiteral("assets/images/logo_flat.png");
inline const QString logoWithout = QStringLiteral("assets/images/logo_without.png");
} // namespace AppImages

namespace SvgCache {
// Loads each asset's bytes into the cache, one after the other, skipping
// those already there. A missing asset is logged and skipped.
void preloadSVGs(const QStringList &assets);
bool contains(const QString &asset);
QByteArray bytes(const QString &asset);
} // namespace SvgCache

// Warms the cache for the pictures the first screens need.
void svgPreloader();

} // namespace tolvi
