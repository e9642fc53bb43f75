// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/models/pos_data.h"

#include <QString>

#include <optional>

namespace tolvi {

// Process-wide values of the running program, read and written on the
// interface thread only.
struct AppVars {
    // The access token of the signed-in cashier; empty until a sign-in.
    static inline QString token;
    // "Bearer " followed by the current token, formed at each read.
    static QString bearerToken() { return QStringLiteral("Bearer ") + token; }
    // The point-of-sale details of the signed-in cashier; none until a
    // sign-in or the saved record provides them.
    static inline std::optional<PosData> posData;

    // True when the device is not tablet-sized; set by the root at each build.
    static inline bool isMobile = true;
    // "Show products image only": product cards show only the picture.
    static inline bool showOnlyImage = false;
    // Whether the receipt screens draw the kitchen ticket.
    static inline bool printKitchenInvoice = true;
    // Switches of the system settings screen; not stored.
    static inline bool slicesSales = false;
    static inline bool readBarcodesMultipleTimes = false;

    // Reads "showOnlyImage" (default false) and "printKitchenInvoice"
    // (default true) from the preferences. A value of the wrong type there
    // leaves the default and is logged.
    static void setSettings();
};

} // namespace tolvi
