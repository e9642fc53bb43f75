#include "core/state/state_observer.h"

#include "core/utils/logger.h"

#include <memory>

namespace tolvi {

namespace {
std::unique_ptr<StateObserver> &slot() {
    static std::unique_ptr<StateObserver> observer = std::make_unique<StateObserver>();
    return observer;
}
} // namespace

QString StateObserver::changeLine(const QString &holder, const QString &current, const QString &next) {
    return QStringLiteral("onChange -- %1, Change { currentState: %2, nextState: %3 }").arg(holder, current, next);
}

void StateObserver::onCreate(const QString &holder) {
    Log::state(QStringLiteral("onCreate -- ") + holder);
}

void StateObserver::onChange(const QString &holder, StateText current, StateText next) {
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
    return slot().get();
}

void StateObserver::install(StateObserver *observer) {
    slot().reset(observer ? observer : new StateObserver);
}

} // namespace tolvi
