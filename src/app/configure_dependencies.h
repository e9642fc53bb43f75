// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/dependency_injection/registry.h"

namespace tolvi {

// Fills the registry in its fixed order: the HTTP client and the
// preferences store handle first (made during set-up), then the single
// instances (ApiClient, repositories, use cases) and the state holders made
// anew at each request.
void configureDependencies(Registry &registry = di());

} // namespace tolvi
