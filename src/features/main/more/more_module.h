// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/dependency_injection/registry.h"

namespace tolvi {

// The More menu's account removal: AccountRepo and DeleteAccountUseCase
// (single instances) and AccountCubit (new at each request). Needs
// ApiClient.
void registerMore(Registry &registry);

} // namespace tolvi
