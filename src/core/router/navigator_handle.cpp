// SPDX-License-Identifier: Apache-2.0
#include "core/router/navigator_handle.h"

#include "core/utils/process_wide.h"

namespace tolvi {

// Asks the process-wide slot on each call, so callers need not keep the pointer.
NavigatorHandle *NavigatorHandle::current() {
    return ProcessWide<NavigatorHandle>::get();
}

} // namespace tolvi
