#pragma once

#include "core/dependency_injection/registry.h"

namespace tolvi {

// Registers the backend access: the HTTP client (made now, during the
// registry set-up, by HttpFactory::getClient) and ApiClient (a singleton made
// at the first lookup from that client and the configured base address).
void registerBackendAccess(Registry &registry);

} // namespace tolvi
