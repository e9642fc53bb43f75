// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QApplication>

namespace tolvi {

// The application object with the catch-all around event delivery: an
// exception that escapes a slot or an event handler is logged as an
// uncaught error and the program goes on.
class GuardedApplication final : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};

// Logs an exception that escapes everything, then lets the process end.
void installTerminateHandler();

} // namespace tolvi
