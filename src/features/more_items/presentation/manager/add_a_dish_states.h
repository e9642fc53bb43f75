// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/state/common_states.h"
#include "core/state/cubit.h"

namespace tolvi {

// Defines the states of the add-a-dish cubit: the shared initial one and one that carries the
// picked file.
struct AddADishStates {
    static constexpr const char *kName = "AddADishStates";
    using Initial = InitialState;
    // A picture was picked: its file.
    struct PickedImage {
        static constexpr const char *kName = "pickedImage";
        QString image;
        // Equality goes by the path, so picking the same file twice gives equal states.
        bool operator==(const PickedImage &) const = default;
        QString fields() const { return QStringLiteral("image: File: '") + image + QLatin1Char('\''); }
    };
    using Variant = std::variant<Initial, PickedImage>;
};

} // namespace tolvi
