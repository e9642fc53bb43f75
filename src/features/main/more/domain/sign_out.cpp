// SPDX-License-Identifier: Apache-2.0
#include "features/main/more/domain/sign_out.h"

#include "core/helpers/app_vars.h"
#include "core/helpers/cache_helper.h"
#include "core/utils/async.h"
#include "core/utils/logger.h"

namespace tolvi {

QCoro::Task<bool> endSession() {
    // Memory is cleared before the first co_await, so this part does not depend on how the
    // credential store behaves.
    AppVars::token.clear();
    AppVars::posData.reset();
    bool forgotten = true;
    for (const char *key :
         {CacheKeys::tokenKey, CacheKeys::expireDateKey, CacheKeys::usernameKey, CacheKeys::posDataKey}) {
        const QString name = QString::fromLatin1(key);
        // The try sits inside the loop so that one failure does not stop the rest: if the second
        // key fails, the third and fourth are still tried and the answer is false.
        try {
            Log::info(lcStore(), QStringLiteral("sign-out: removing the secured key ") + name);
            co_await CacheHelper::secure().remove(name);
        } catch (...) {
            // The message names the key, never its value.
            Log::error(QStringLiteral("sign-out: the remembered sign-in was not removed: ") +
                       describeCurrentException());
            forgotten = false;
        }
    }
    co_return forgotten;
}

} // namespace tolvi
