// SPDX-License-Identifier: Apache-2.0
#include "core/utils/screen_timers.h"

#include "core/utils/process_wide.h"

#include <QTimer>

namespace tolvi {

// The default clock is the timer's own; an override decides for itself when timeout() fires.
void ScreenTimers::start(QTimer &timer) {
    timer.start();
}

ScreenTimers &ScreenTimers::current() {
    return ProcessWide<ScreenTimers>::require();
}

} // namespace tolvi
