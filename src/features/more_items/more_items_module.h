// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/dependency_injection/registry.h"

namespace tolvi {

// The printer settings' PrintHelper, one for the whole run, over BlueZ:
// made with the stored choices read back, put in the registry and in place as
// ProcessWide<PrintHelper> for the printing code. Needs the preferences store
// (without one the choices start at their first values).
void registerMoreItems(Registry &registry);

} // namespace tolvi
