// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/app/session_values.h"
#include "core/utils/display_flags.h"

namespace tolvi {

// Process-wide values of the running program, read and written on the
// interface thread only: the signed-in cashier's (token, bearerToken,
// posData; SessionValues) and the display switches (isMobile,
// showOnlyImage, printKitchenInvoice, slicesSales,
// readBarcodesMultipleTimes; DisplayFlags). Each value is held once, in
// those two; AppVars adds the reading of the saved settings, which needs
// the preferences store.
struct AppVars : SessionValues, DisplayFlags {
    // Reads "showOnlyImage" (default false) and "printKitchenInvoice"
    // (default true) from the preferences. A value of the wrong type there
    // leaves the default and is logged.
    static void setSettings();
};

} // namespace tolvi
