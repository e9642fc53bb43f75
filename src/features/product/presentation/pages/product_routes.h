// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/dependency_injection/registry.h"

namespace tolvi {

// "/productDetailsView" (ProductDetailsArgs): a dish's details, its holder
// from `registry`, the cart of the run from ProcessWide<CartCubit>.
void addProductRoutes(Registry &registry);

} // namespace tolvi
