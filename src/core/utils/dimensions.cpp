// SPDX-License-Identifier: Apache-2.0
#include "core/utils/dimensions.h"

#include "core/utils/display_flags.h"
#include "core/utils/process_wide.h"

namespace tolvi {

// Keeps the window size that scaled sizes are computed from, and the phone flag in step with it.
Dimensions &Dimensions::instance() {
    return ProcessWide<Dimensions>::require();
}

void Dimensions::setScreenSize(const QSizeF &size) {
    if (size.isEmpty() || size == m_size)
        return;
    m_size = size;
    // Set before changed() goes out, so that screens laying themselves out again already read the
    // new flag.
    DisplayFlags::isMobile = !isDeviceTablet(size);
    Q_EMIT changed();
}

} // namespace tolvi
