// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/dependency_injection/registry.h"

#include <QUrl>

namespace tolvi {

// Registers the backend access: the process's HTTP client (the one in
// place, HttpFactory::getClient), ApiClient (a singleton made
// at the first lookup from that client and the configured base address) and
// the Session the operations work for (the signed-in one).
void registerBackendAccess(Registry &registry);

// Puts a backend address given while the program runs in force: the
// configuration of the run, the HTTP client and ApiClient.
void useBackendAddress(Registry &registry, const QUrl &baseUrl);

} // namespace tolvi
