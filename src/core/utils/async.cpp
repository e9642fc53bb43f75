// SPDX-License-Identifier: Apache-2.0
#include "core/utils/async.h"

#include "core/utils/logger.h"

#include <typeinfo>

namespace tolvi {

// Runs coroutines that nobody awaits and turns whatever escapes them into a line of error text.
QString describeCurrentException() {
    try {
        // Rethrows the exception in flight to sort it by type, so call this only inside a catch
        // block: with none in flight, it ends the program.
        throw;
    } catch (const std::exception &e) {
        return QString::fromUtf8(typeid(e).name()) + QStringLiteral(": ") + QString::fromUtf8(e.what());
    } catch (const QString &s) {
        return s;
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

namespace {
// Takes the task by value, so that it lives in this coroutine's frame until it has finished.
QCoro::Task<> guarded(QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        logUncaughtError(describeCurrentException());
    }
}
} // namespace

void spawn(QCoro::Task<> task) {
    guarded(std::move(task));
}

} // namespace tolvi
