// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/dependency_injection/registry.h"

namespace tolvi {

// Sign-in: LoginRepo, LoginUseCase and GetPosDataUseCase (single instances)
// and LoginCubit (new at each request). Needs ApiClient.
void registerLogin(Registry &registry);

} // namespace tolvi
