// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/dependency_injection/registry.h"

namespace tolvi {

// "/homeView": the menu, its state holders from `registry` (the run's
// MenuCubit among them), the cart of the run from ProcessWide<CartCubit>.
void addHomeRoutes(Registry &registry);

} // namespace tolvi
