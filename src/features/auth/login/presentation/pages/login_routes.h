// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/dependency_injection/registry.h"

namespace tolvi {

// "/loginView": the login screen, its state holders from `registry`.
void addLoginRoutes(Registry &registry);

} // namespace tolvi
