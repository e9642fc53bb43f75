// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/models/login_model.h"
#include "core/shared/models/pos_data.h"

#include <QCoroTask>
#include <QString>

namespace tolvi {

// The store steps of a sign-in, shared by the login screen and the first
// page. Each throws SecureStoreError when the credential store fails (the
// message names keys only, never values).
namespace SignInSteps {

// After a successful token request: stores "usernameKey" = username,
// "tokenKey" = the access token and "expireDateKey" = the expiry as sent
// (empty text for any that is absent), each write finished before the next;
// then takes the token as the current one (AppVars::token). Answers the
// address saved under "email" by the login button (empty text when none).
QCoro::Task<QString> rememberSignIn(LoginModel loginData, QString username);

// Saves the record under "posDataKey", then makes it the current one
// (AppVars::posData). The record becomes current even when saving fails;
// the failure is rethrown afterwards.
QCoro::Task<> keepPosData(PosData posData);

// The saved record, when there is one, becomes the current one. A saved
// text that does not decode throws DecodeError and changes nothing.
QCoro::Task<> loadSavedPosData();

} // namespace SignInSteps

} // namespace tolvi
