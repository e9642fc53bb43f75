// SPDX-License-Identifier: Apache-2.0
#include "features/main/more/more_module.h"

#include "core/service/api_client.h"
#include "features/main/more/data/repositories/account_repo_impl.h"
#include "features/main/more/domain/use_cases/delete_account_use_case.h"
#include "features/main/more/presentation/manager/account_cubit.h"

namespace tolvi {

void registerMore(Registry &registry) {
    // The lambdas hold the registry by reference, so it must outlive them. Each one asks for its
    // dependency when it runs, not when it is registered.
    registry.registerSingleton<AccountRepo>(
        [&registry] { return std::make_shared<AccountRepoImpl>(registry.get<ApiClient>()); });
    registry.registerSingleton<DeleteAccountUseCase>(
        [&registry] { return std::make_shared<DeleteAccountUseCase>(registry.get<AccountRepo>()); });
    // Cubits are handed out as unique_ptr, so each caller owns its own, while they share the one
    // use case.
    registry.registerFactory<AccountCubit>(
        [&registry] { return std::make_unique<AccountCubit>(registry.get<DeleteAccountUseCase>()); });
}

} // namespace tolvi
