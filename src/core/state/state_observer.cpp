// SPDX-License-Identifier: Apache-2.0
#include "core/state/state_observer.h"

#include "core/utils/logger.h"
#include "core/utils/process_wide.h"

namespace tolvi {

// Turns the life of state holders into lines of the state log. Four hooks build a short line from
// the strings they get, while onChange() queues a function that calls both StateText values and
// passes the results to changeLine().
QString StateObserver::changeLine(const QString &holder, const QString &current, const QString &next) {
    // One arg() call fills all three places in a single pass; chained calls would also replace a
    // "%2" that occurs inside a state's own text.
    return QStringLiteral("onChange -- %1, Change { currentState: %2, nextState: %3 }").arg(holder, current, next);
}

void StateObserver::onCreate(const QString &holder) {
    Log::state(QStringLiteral("onCreate -- ") + holder);
}

void StateObserver::onChange(const QString &holder, StateText current, StateText next) {
    // Captured by value: holder is only a reference, and the string behind it may be gone when the
    // function runs.
    Log::writeLater(Log::Channel::State, lcState(), [holder, current = std::move(current), next = std::move(next)] {
        return changeLine(holder, current(), next());
    });
}

void StateObserver::onEvent(const QString &holder, const QString &event) {
    Log::state(QStringLiteral("onEvent -- %1, %2").arg(holder, event));
}

void StateObserver::onError(const QString &holder, const QString &error) {
    Log::state(QStringLiteral("onError -- %1, %2").arg(holder, error));
}

void StateObserver::onClose(const QString &holder) {
    Log::state(QStringLiteral("onClose -- ") + holder);
}

StateObserver *StateObserver::instance() {
    return &ProcessWide<StateObserver>::require();
}

} // namespace tolvi
