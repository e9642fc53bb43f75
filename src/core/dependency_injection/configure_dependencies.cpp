#include "core/dependency_injection/configure_dependencies.h"

#include "core/dependency_injection/backend_module.h"
#include "core/helpers/cache_helper.h"

namespace tolvi {

void configureDependencies(Registry &registry) {
    // 1 and 3: the HTTP client (ready now) and ApiClient (singleton).
    registerBackendAccess(registry);
    // 2: the preferences store handle, opened by the start-up.
    if (CacheHelper::isInstalled())
        registry.registerReady<LocalStore>(std::shared_ptr<LocalStore>(&CacheHelper::prefs(), [](LocalStore *) {}));
    // Repositories, use cases and state holders of each feature follow.
}

} // namespace tolvi
