// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/state/cubit.h"

#include <QString>

#include <variant>
#include <vector>

namespace tolvi::test {

// A made-up family of states for the state-holder tests: a state without
// fields, one with a list, and a third one each test brings (a failure, a
// state whose text is made slowly, ...). Their text reads
// "DemoStates.initial()", "DemoStates.loaded(names: [a, b])", ...
struct DemoInitial {
    static constexpr const char *kName = "initial";
    bool operator==(const DemoInitial &) const = default;
};

struct DemoLoaded {
    static constexpr const char *kName = "loaded";
    std::vector<QString> names;
    bool operator==(const DemoLoaded &) const = default;
    QString fields() const { return QStringLiteral("names: ") + toText(names); }
};

template <typename Third> struct DemoStatesWith {
    static constexpr const char *kName = "DemoStates";
    using Initial = DemoInitial;
    using Loaded = DemoLoaded;
    using Variant = std::variant<Initial, Loaded, Third>;
};

// A state holder over those states that the test drives by hand.
template <typename States> class DemoCubit : public Cubit<States> {
public:
    explicit DemoCubit(const QString &name = QStringLiteral("DemoCubit")) : Cubit<States>(name) {}
    ~DemoCubit() override { this->close(); }
    using Cubit<States>::emitState;
};

} // namespace tolvi::test
