// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/dependency_injection/registry.h"
#include "core/utils/app_config.h"

namespace tolvi {

// Fills the registry in its fixed order: the HTTP client and the
// preferences store handle first (made during set-up), then the single
// instances (ApiClient, repositories, use cases) and the state holders made
// anew at each request.
void configureDependencies(Registry &registry = di());

// Puts the program's process-wide objects in place before anything reaches
// them: the core's (putCoreObjectsInPlace, on the configuration `config`
// the start-up read), then the screens' print service
// on the system's printers and the desktop's web browser, and makes an
// expired sign-in sign the cashier out. Everything else reaches them with
// ProcessWide<T>::require().
void putProcessObjectsInPlace(const AppConfig &config);

} // namespace tolvi
