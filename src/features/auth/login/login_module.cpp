// SPDX-License-Identifier: Apache-2.0
#include "features/auth/login/login_module.h"

#include "core/service/api_client.h"
#include "features/auth/login/data/repositories/login_repo_impl.h"
#include "features/auth/login/domain/usecases/get_pos_data_use_case.h"
#include "features/auth/login/domain/usecases/login_use_case.h"
#include "features/auth/login/presentation/manager/login_cubit.h"

namespace tolvi {

// The makers hold the registry by reference, so it must outlive them. Each looks up what it needs
// only when it runs.
void registerLogin(Registry &registry) {
    // Registered under the interface, so the use cases below ask for LoginRepo and do not know the
    // implementation.
    registry.registerSingleton<LoginRepo>(
        [&registry] { return std::make_shared<LoginRepoImpl>(registry.get<ApiClient>()); });
    registry.registerSingleton<LoginUseCase>(
        [&registry] { return std::make_shared<LoginUseCase>(registry.get<LoginRepo>()); });
    registry.registerSingleton<GetPosDataUseCase>(
        [&registry] { return std::make_shared<GetPosDataUseCase>(registry.get<LoginRepo>()); });
    // The caller owns each new cubit, while the use cases inside it are the shared single
    // instances.
    registry.registerFactory<LoginCubit>([&registry] {
        return std::make_unique<LoginCubit>(registry.get<LoginUseCase>(), registry.get<GetPosDataUseCase>());
    });
}

} // namespace tolvi
