// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/dependency_injection/registry.h"

namespace tolvi {

// Categories: CategoryRepo and GetAllCategoriesUseCase (single instances)
// and CategoryCubit (new at each request). The menu's freshness: MenuRepo,
// RefreshMenuUseCase, GetMenuAgeUseCase and MenuCubit, all single instances
// (the menu holder lives for the run, like the cart). Needs ApiClient.
void registerHome(Registry &registry);

} // namespace tolvi
