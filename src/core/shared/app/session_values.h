// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/models/pos_data.h"

#include <QString>

#include <optional>

namespace tolvi {

// The signed-in cashier's values of the running program, read and written on
// the interface thread only. AppVars (core/helpers/app_vars.h) holds them with
// the display switches; the core below the stores reads them here.
struct SessionValues {
    // The access token of the signed-in cashier; empty until a sign-in.
    static inline QString token;
    // "Bearer " followed by the current token, formed at each read.
    static QString bearerToken() { return QStringLiteral("Bearer ") + token; }
    // The point-of-sale details of the signed-in cashier; none until a
    // sign-in or the saved record provides them.
    static inline std::optional<PosData> posData;
};

} // namespace tolvi
