// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/dependency_injection/registry.h"

namespace tolvi {

// The "Shift and reports" screen (Routes::dayView), with a new DayCubit.
void addDayRoutes(Registry &registry);

} // namespace tolvi
