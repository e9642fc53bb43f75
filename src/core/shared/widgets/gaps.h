// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/utils/dimensions.h"

#include <QSpacerItem>

namespace tolvi::gaps {

// Empty spaces in scaled units: hGapN is N height units tall, wGapN is N
// width units wide. Add them to a layout with addItem().
inline QSpacerItem *hGap(double n) {
    return new QSpacerItem(0, int(std::lround(Dimensions::h(n))), QSizePolicy::Minimum, QSizePolicy::Fixed);
}
inline QSpacerItem *wGap(double n) {
    return new QSpacerItem(int(std::lround(Dimensions::w(n))), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
}
inline QSpacerItem *hGap5() {
    return hGap(5);
}
inline QSpacerItem *hGap10() {
    return hGap(10);
}
inline QSpacerItem *hGap15() {
    return hGap(15);
}
inline QSpacerItem *hGap20() {
    return hGap(20);
}
inline QSpacerItem *hGap30() {
    return hGap(30);
}
inline QSpacerItem *hGap50() {
    return hGap(50);
}
inline QSpacerItem *wGap5() {
    return wGap(5);
}
inline QSpacerItem *wGap10() {
    return wGap(10);
}
inline QSpacerItem *wGap20() {
    return wGap(20);
}

} // namespace tolvi::gaps
