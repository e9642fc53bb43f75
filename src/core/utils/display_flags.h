// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace tolvi {

// The display switches of the running program, read and written on the
// interface thread only. AppVars (core/helpers/app_vars.h) holds them with
// the signed-in cashier's values; the core below the stores reads them here.
struct DisplayFlags {
    // True when the device is not tablet-sized; set by the root at each build.
    static inline bool isMobile = true;
    // "Show products image only": product cards show only the picture.
    static inline bool showOnlyImage = false;
    // Whether the receipt screens draw the kitchen ticket.
    static inline bool printKitchenInvoice = true;
    // Switches of the system settings screen; not stored.
    static inline bool slicesSales = false;
    static inline bool readBarcodesMultipleTimes = false;
};

} // namespace tolvi
