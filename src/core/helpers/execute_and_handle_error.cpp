// SPDX-License-Identifier: Apache-2.0
#include "core/helpers/execute_and_handle_error.h"

namespace tolvi::detail {

// Writes one fatal log line pairing what was caught with the failure it was turned into.
void logCaughtFailure(const QString &what, const Failure &failure) {
    Log::fatal(QStringLiteral("executeAndHandleError: ") + what + QStringLiteral(" -> ") + failure.toText());
}

} // namespace tolvi::detail
