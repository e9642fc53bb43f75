// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/dependency_injection/registry.h"

namespace tolvi {

// "/moreView": the More menu with a new AccountCubit from `registry`.
void addMoreRoutes(Registry &registry);

} // namespace tolvi
