// SPDX-License-Identifier: Apache-2.0
#include "core/helpers/saved_sign_in.h"

#include "core/helpers/cache_helper.h"

namespace tolvi {

// Reads the token, then the expiry; when either read throws, the exception reaches the awaiting
// caller instead of a half-filled result.
QCoro::Task<RememberedSignIn> readSavedSignIn() {
    RememberedSignIn remembered;
    remembered.token = co_await CacheHelper::getSecuredString(QString::fromLatin1(CacheKeys::tokenKey));
    remembered.expiry = co_await CacheHelper::getSecuredString(QString::fromLatin1(CacheKeys::expireDateKey));
    co_return remembered;
}

} // namespace tolvi
