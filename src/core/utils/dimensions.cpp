// SPDX-License-Identifier: Apache-2.0
#include "core/utils/dimensions.h"

#include "core/utils/app_vars.h"

namespace tolvi {

Dimensions &Dimensions::instance() {
    static Dimensions d;
    return d;
}

void Dimensions::setScreenSize(const QSizeF &size) {
    if (size.isEmpty() || size == m_size)
        return;
    m_size = size;
    AppVars::isMobile = !isDeviceTablet(size);
    Q_EMIT changed();
}

} // namespace tolvi
