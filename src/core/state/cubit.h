// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/state/state_observer.h"
#include "core/state/text_form.h"

#include <QObject>
#include <QString>

#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

namespace tolvi {

// A closed set of states is a struct holding the set's name and a
// std::variant of small variant structs:
//
//   struct LoginStates {
//       static constexpr const char *kName = "LoginStates";
//       struct Initial { static constexpr const char *kName = "initial";
//                        bool operator==(const Initial &) const = default; };
//       struct Error   { static constexpr const char *kName = "error";
//                        Failure failure;
//                        bool operator==(const Error &) const = default;
//                        QString fields() const { return "failure: " + toText(failure); } };
//       using Variant = std::variant<Initial, Error>;
//   };
//
// Text form of a state: "LoginStates.error(failure: Failure(...))".

template <typename T>
concept HasFields = requires(const T &t) {
    { t.fields() } -> std::convertible_to<QString>;
};

template <typename Set> QString stateText(const typename Set::Variant &state) {
    return std::visit(
        [](const auto &s) {
            using V = std::decay_t<decltype(s)>;
            QString fields;
            if constexpr (HasFields<V>)
                fields = s.fields();
            return QString::fromUtf8(Set::kName) + QLatin1Char('.') + QString::fromUtf8(V::kName) + QLatin1Char('(') +
                   fields + QLatin1Char(')');
        },
        state);
}

// The QObject side of every state holder: screens connect to changed() and
// read state() again.
class StateHolderBase : public QObject {
    Q_OBJECT
public:
    explicit StateHolderBase(QString holderName, QObject *parent = nullptr);
    ~StateHolderBase() override;

    const QString &holderName() const { return m_holderName; }
    bool isClosed() const { return m_closed; }
    // Ends the holder: the observer logs the closing once; later emits are
    // ignored. Called by the destructor at the latest.
    void close();

Q_SIGNALS:
    void changed();

protected:
    virtual void onClose() {}

private:
    QString m_holderName;
    bool m_closed = false;
};

template <typename Set> class Cubit : public StateHolderBase {
public:
    using States = Set;
    using State = typename Set::Variant;

    explicit Cubit(QString holderName, State initial = State{}, QObject *parent = nullptr)
        : StateHolderBase(std::move(holderName), parent), m_state(std::make_shared<State>(std::move(initial))) {}

    const State &state() const { return *m_state; }

    template <typename V> bool is() const { return std::holds_alternative<V>(*m_state); }
    template <typename V> const V *as() const { return std::get_if<V>(m_state.get()); }
    // The same, shared: a screen can keep the state's data (a long list, say)
    // without copying it, since a state is never changed once set.
    template <typename V> std::shared_ptr<const V> shared() const {
        const V *v = as<V>();
        return v ? std::shared_ptr<const V>(m_state, v) : nullptr;
    }

    QString stateText() const { return tolvi::stateText<Set>(*m_state); }

protected:
    // A state equal to the current one is not announced again. The observer
    // gets both states as shared values, not as text: the text forms are
    // made later, off the interface thread.
    void emitState(State next) {
        if (isClosed() || next == *m_state)
            return;
        std::shared_ptr<const State> nextState = std::make_shared<State>(std::move(next));
        StateObserver::instance()->onChange(holderName(), textOf(m_state), textOf(nextState));
        m_state = std::move(nextState);
        Q_EMIT changed();
    }

private:
    static StateText textOf(std::shared_ptr<const State> state) {
        return [state = std::move(state)] { return tolvi::stateText<Set>(*state); };
    }

    // Never changed once set: a state handed to the observer stays as it was.
    std::shared_ptr<const State> m_state;
};

} // namespace tolvi
