// SPDX-License-Identifier: Apache-2.0
#pragma once

class QTimer;

namespace tolvi {

// Starts the single-shot waits of the screens (a receipt's capture, the
// print button's wait). The program's waits run on Qt's clock; a test puts a
// clock of its own in place (ProcessWide<ScreenTimers>::Override) and moves
// it by hand, so that waits of seconds are tested without waiting.
class ScreenTimers {
public:
    virtual ~ScreenTimers() = default;
    // Starts `timer` for its interval; its timeout() fires when that has
    // passed on this clock.
    virtual void start(QTimer &timer);

    // The process-wide clock (the program's runs on Qt's timers).
    static ScreenTimers &current();
};

} // namespace tolvi
