// SPDX-License-Identifier: Apache-2.0
#pragma once

// The two states that most state sets share: nothing done yet, and work
// under way. A set names them as its own with `using`, so its log text stays
// "Set.initial" and "Set.loading".

namespace tolvi {

struct InitialState {
    static constexpr const char *kName = "initial";
    bool operator==(const InitialState &) const = default;
};

struct LoadingState {
    static constexpr const char *kName = "loading";
    bool operator==(const LoadingState &) const = default;
};

} // namespace tolvi
