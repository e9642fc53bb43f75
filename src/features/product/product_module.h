// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/dependency_injection/registry.h"

namespace tolvi {

// Products: ProductRepo and GetProductsByCategoryUseCase (single instances)
// and ProductCubit (new at each request). Needs ApiClient.
void registerProduct(Registry &registry);

} // namespace tolvi
