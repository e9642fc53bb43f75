// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QColor>

namespace tolvi::AppColors {

// Accent (warm gold) and its shades.
inline const QColor accent{0xD4, 0xA0, 0x56};
// Only the listed steps are known and nothing is interpolated: 450 gives the plain accent, not a
// mix of 400 and 500. The six-digit values carry no alpha, which this QColor constructor ignores,
// so the colours are opaque.
inline QColor accentShade(int shade) {
    switch (shade) {
    // 50 and 100 share one colour; grey() keeps them apart.
    case 50:
    case 100: return QColor(0xFDF2E1);
    case 200: return QColor(0xF8CA85);
    case 300: return QColor(0xF6B557);
    case 400: return QColor(0xF4A537);
    case 500: return QColor(0xF29624);
    case 600: return QColor(0xEE8B21);
    case 700: return QColor(0xE77C1E);
    case 800: return QColor(0xE16D1C);
    case 900: return QColor(0xD65619);
    default: return accent;
    }
}

// Light grey and the standard grey shades.
inline const QColor lightGrey{0xE0, 0xE0, 0xE0};
// An unlisted shade gives lightGrey, the same colour as shade 300.
inline QColor grey(int shade) {
    switch (shade) {
    case 50: return QColor(0xFAFAFA);
    case 100: return QColor(0xF5F5F5);
    case 200: return QColor(0xEEEEEE);
    case 300: return QColor(0xE0E0E0);
    case 400: return QColor(0xBDBDBD);
    case 500: return QColor(0x9E9E9E);
    case 600: return QColor(0x757575);
    case 700: return QColor(0x616161);
    case 800: return QColor(0x424242);
    case 900: return QColor(0x212121);
    default: return lightGrey;
    }
}

// Same value as grey(200); a change to one does not reach the other.
inline const QColor primaryOffWhite{0xEE, 0xEE, 0xEE};
// Same value as grey(600), also kept separately.
inline const QColor tertiaryDarkGrey{0x75, 0x75, 0x75};
inline const QColor text{0x26, 0x29, 0x30};
inline const QColor errorRed{0xE2, 0x36, 0x36};
inline const QColor white{0xFF, 0xFF, 0xFF};
inline const QColor pageGrey{0xF4, 0xF4, 0xF4};
inline const QColor brandDark{0x1A, 0x1A, 0x1A};

} // namespace tolvi::AppColors
