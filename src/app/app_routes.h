// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/dependency_injection/registry.h"

namespace tolvi {

// Fills the route table: the application's own routes ("/mainView",
// "/bottomNavBar", which puts the features' tab pages together) and every
// feature's routes. Their state holders come from `registry`.
void configureRoutes(Registry &registry = di());

} // namespace tolvi
