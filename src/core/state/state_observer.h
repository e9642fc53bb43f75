#pragma once

#include <QString>

namespace tolvi {

// The one observer of every state holder: it writes creation, each change
// (old and new state in full), events, errors and closing to the state log.
// Installed once at start-up; a test may replace it.
class StateObserver {
public:
    virtual ~StateObserver() = default;
    virtual void onCreate(const QString &holder);
    virtual void onChange(const QString &holder, const QString &current, const QString &next);
    virtual void onEvent(const QString &holder, const QString &event);
    virtual void onError(const QString &holder, const QString &error);
    virtual void onClose(const QString &holder);

    static StateObserver *instance();
    // Takes ownership; nullptr puts the default observer back.
    static void install(StateObserver *observer);
};

} // namespace tolvi
