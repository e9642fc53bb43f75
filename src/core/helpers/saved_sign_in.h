// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/app/app_cubit.h"

#include <QCoroTask>

namespace tolvi {

// The sign-in remembered in the credential store: the token and its expiry
// under their keys. Throws when the store cannot be read. The program hands
// it to AppCubit.
QCoro::Task<RememberedSignIn> readSavedSignIn();

} // namespace tolvi
