#include "core/dependency_injection/backend_module.h"

#include "core/service/api_client.h"
#include "core/service/http_factory.h"
#include "core/utils/app_config.h"

namespace tolvi {

void registerBackendAccess(Registry &registry) {
    registry.registerReady<HttpClient>(HttpFactory::getClient());
    registry.registerSingleton<ApiClient>([&registry] {
        return std::make_shared<ApiClient>(registry.get<HttpClient>(), AppConfig::current().backendBaseUrl);
    });
}

} // namespace tolvi
