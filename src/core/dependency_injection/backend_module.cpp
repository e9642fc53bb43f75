// SPDX-License-Identifier: Apache-2.0
#include "core/dependency_injection/backend_module.h"

#include "core/service/api_client.h"
#include "core/service/http_factory.h"
#include "core/service/session.h"
#include "core/utils/app_config.h"
#include "core/utils/process_wide.h"

namespace tolvi {

void registerBackendAccess(Registry &registry) {
    registry.registerReady<HttpClient>(HttpFactory::getClient());
    registry.registerReady<Session>(std::make_shared<SignedInSession>());
    // The maker runs at the first lookup and holds the registry by reference, so the registry has
    // to outlive it.
    registry.registerSingleton<ApiClient>([&registry] {
        return std::make_shared<ApiClient>(registry.get<HttpClient>(), AppConfig::current().backendBaseUrl);
    });
}

void useBackendAddress(Registry &registry, const QUrl &baseUrl) {
    // Written first, since the ApiClient lookup below may be the first one, whose maker reads the
    // address from the configuration; setBaseUrl() covers a client made earlier.
    ProcessWide<AppConfig>::require().backendBaseUrl = baseUrl;
    registry.get<HttpClient>()->setBaseUrl(baseUrl);
    registry.get<ApiClient>()->setBaseUrl(baseUrl);
}

} // namespace tolvi
