// SPDX-License-Identifier: Apache-2.0
#include "app/guarded_application.h"

#include "core/utils/async.h"
#include "core/utils/logger.h"

#include <exception>

namespace tolvi {

bool GuardedApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        logUncaughtError(describeCurrentException());
        // The event counts as not handled, and the event loop carries on with the next one.
        return false;
    }
}

void installTerminateHandler() {
    std::set_terminate([] {
        // Null when terminate was called without an exception in flight; then nothing is logged.
        // The process ends in both cases, since a terminate handler must not return.
        if (auto e = std::current_exception()) {
            try {
                std::rethrow_exception(e);
            } catch (...) {
                logUncaughtError(describeCurrentException());
            }
        }
        std::abort();
    });
}

} // namespace tolvi
