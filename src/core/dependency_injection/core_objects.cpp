// SPDX-License-Identifier: Apache-2.0
#include "core/dependency_injection/core_objects.h"

#include "core/dependency_injection/registry.h"
#include "core/helpers/network_image_loader.h"
#include "core/service/connectivity.h"
#include "core/service/http_factory.h"
#include "core/service/session_expiry.h"
#include "core/state/state_observer.h"
#include "core/utils/app_config.h"
#include "core/utils/app_locale.h"
#include "core/utils/dimensions.h"
#include "core/utils/log_categories.h"
#include "core/utils/process_wide.h"
#include "core/utils/screen_timers.h"

#include <QCoreApplication>

namespace tolvi {

void putCoreObjectsInPlace(const AppConfig &config) {
    static AppConfig configuration;
    // Assigned on every call, because a static's initialiser would run only once: a second call
    // with another configuration updates the same object that ProcessWide already points to.
    configuration = config;
    ProcessWide<AppConfig>::set(&configuration);
    Log::setFilterRules(configuration.logRules);
    static AppLocale locale;
    ProcessWide<AppLocale>::set(&locale);
    static StateObserver observer;
    static ScreenTimers qtTimers;
    static SessionExpiry expiry;
    static Connectivity connectivity;
    static Dimensions sizes;
    // Declared last among these statics, so it is destroyed first: whatever its entries own is
    // released while the observer, the timers and the sizes still exist.
    static Registry registry;
    ProcessWide<StateObserver>::set(&observer);
    ProcessWide<ScreenTimers>::set(&qtTimers);
    ProcessWide<SessionExpiry>::set(&expiry);
    ProcessWide<Connectivity>::set(&connectivity);
    ProcessWide<Dimensions>::set(&sizes);
    ProcessWide<Registry>::set(&registry);
    // The client and the loader's network and disk cache go with the
    // application object. The client is made from this configuration; one
    // made before stays with the application object for whoever holds it.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        ProcessWide<HttpClient>::set(HttpFactory::processClient(configuration, app));
        qAddPostRoutine([] { ProcessWide<HttpClient>::set(nullptr); });
    }
    // Unlike the client, a loader already in place is kept, so a repeated call does not replace
    // it.
    if (!ProcessWide<NetworkImageLoader>::get() && QCoreApplication::instance()) {
        ProcessWide<NetworkImageLoader>::set(
            new NetworkImageLoader(NetworkImageLoader::defaultCacheDir(), QCoreApplication::instance()));
        // Post routines run in the application object's destructor before its children are
        // deleted, so the pointer is cleared before the loader it points to goes.
        qAddPostRoutine([] { ProcessWide<NetworkImageLoader>::set(nullptr); });
    }
}

} // namespace tolvi
