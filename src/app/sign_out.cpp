// SPDX-License-Identifier: Apache-2.0
#include "app/sign_out.h"

#include "core/helpers/cache_helper.h"
#include "core/router/navigator_handle.h"
#include "core/router/route_names.h"
#include "core/service/session_expiry.h"
#include "core/utils/async.h"
#include "core/utils/logger.h"

namespace tolvi {

void signOutLocally() {
    // The catch-all covers exceptions that are not a StoreError too, so nothing thrown while
    // clearing can stop the switch to the login page.
    try {
        CacheHelper::clearData();
    } catch (...) {
        Log::error(lcHttp(), QStringLiteral("HttpFactory: could not empty the preferences after 401/403: ") +
                                 describeCurrentException());
    }
    NavigatorHandle *navigator = NavigatorHandle::current();
    if (navigator && navigator->hasPage())
        navigator->pushReplacementNamed(Routes::loginView);
}

void signOutWhenSessionExpires(SessionExpiry &expiry) {
    static constexpr char kConnected[] = "tolviSignsOut";
    if (expiry.property(kConnected).toBool())
        return;
    // The mark is a dynamic property of the object itself, so it goes away with it: a second call
    // for the same object returns above, while another SessionExpiry gets its own connection.
    expiry.setProperty(kConnected, true);
    QObject::connect(&expiry, &SessionExpiry::expired, &expiry, &signOutLocally);
}

} // namespace tolvi
