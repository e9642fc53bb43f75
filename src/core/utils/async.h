// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QCoroTask>
#include <QString>

#include <exception>

namespace tolvi {

// Text of the exception currently being handled (for logs).
QString describeCurrentException();

// Starts a coroutine that nobody awaits. An exception that escapes it is
// handed to logUncaughtError instead of vanishing with the task, and the
// program keeps running.
void spawn(QCoro::Task<> task);

} // namespace tolvi
