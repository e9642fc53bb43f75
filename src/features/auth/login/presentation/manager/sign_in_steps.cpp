// SPDX-License-Identifier: Apache-2.0
#include "features/auth/login/presentation/manager/sign_in_steps.h"

#include "core/helpers/app_vars.h"
#include "core/helpers/cache_helper.h"

#include <exception>

namespace tolvi::SignInSteps {

// A write that throws ends the steps there: earlier writes stay in the store, later ones are not
// made, and AppVars::token keeps its old value.
QCoro::Task<QString> rememberSignIn(LoginModel loginData, QString username) {
    co_await CacheHelper::setSecuredString(QString::fromLatin1(CacheKeys::usernameKey), username);
    co_await CacheHelper::setSecuredString(QString::fromLatin1(CacheKeys::tokenKey),
                                           loginData.accessToken.value_or(QString()));
    co_await CacheHelper::setSecuredString(QString::fromLatin1(CacheKeys::expireDateKey),
                                           loginData.expires.value_or(QString()));
    AppVars::token = loginData.accessToken.value_or(QString());
    // Read after the token has become current, so a failure here still leaves the new token in
    // use.
    const std::optional<QString> email = co_await CacheHelper::getSecuredString(QString::fromLatin1(CacheKeys::email));
    co_return email.value_or(QString());
}

QCoro::Task<> keepPosData(PosData posData) {
    // The failure is held back so that the assignment below runs on both paths; rethrowing inside
    // the catch block would skip it.
    std::exception_ptr failure;
    try {
        co_await CacheHelper::savePosData(posData);
    } catch (...) {
        failure = std::current_exception();
    }
    AppVars::posData = std::move(posData);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> loadSavedPosData() {
    // With nothing saved, the current record stays as it was.
    if (std::optional<PosData> saved = co_await CacheHelper::getPosData())
        AppVars::posData = std::move(*saved);
}

} // namespace tolvi::SignInSteps
