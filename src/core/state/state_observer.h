// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <functional>

namespace tolvi {

// A state's text form, made only when the log line is written, on the
// logging thread. It holds the state itself (shared, never changed), so it
// can be asked after the holder has moved on or is gone.
using StateText = std::function<QString()>;

// The one observer of every state holder: it writes creation, each change
// (old and new state in full), events, errors and closing to the state log.
// The composition root puts it in place as ProcessWide<StateObserver>; a
// test (or a benchmark) may put another there for a scope.
//
// The interface thread only hands the values over: the lines, the full text
// forms of the states included, are made and written on the logging thread.
class StateObserver {
public:
    virtual ~StateObserver() = default;
    virtual void onCreate(const QString &holder);
    virtual void onChange(const QString &holder, StateText current, StateText next);
    virtual void onEvent(const QString &holder, const QString &event);
    virtual void onError(const QString &holder, const QString &error);
    virtual void onClose(const QString &holder);

    // "onChange -- LoginCubit, Change { currentState: ..., nextState: ... }"
    static QString changeLine(const QString &holder, const QString &current, const QString &next);

    // The observer in place (ProcessWide<StateObserver>::require()).
    static StateObserver *instance();
};

} // namespace tolvi
