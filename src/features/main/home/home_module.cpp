// SPDX-License-Identifier: Apache-2.0
#include "features/main/home/home_module.h"

#include "core/service/api_client.h"
#include "features/main/home/data/repositories/category_repo_impl.h"
#include "features/main/home/data/repositories/menu_repo_impl.h"
#include "features/main/home/domain/use_cases/get_all_categories_use_case.h"
#include "features/main/home/domain/use_cases/get_menu_age_use_case.h"
#include "features/main/home/domain/use_cases/refresh_menu_use_case.h"
#include "features/main/home/presentation/manager/category_cubit.h"
#include "features/main/home/presentation/manager/menu_cubit.h"

namespace tolvi {

// Wires the home feature in layers: repositories over ApiClient, use cases over the repositories,
// cubits over the use cases. The builders hold the registry by reference and look up their
// dependencies when they run, so the registry has to outlive them.
void registerHome(Registry &registry) {
    registry.registerSingleton<CategoryRepo>(
        [&registry] { return std::make_shared<CategoryRepoImpl>(registry.get<ApiClient>()); });
    registry.registerSingleton<GetAllCategoriesUseCase>(
        [&registry] { return std::make_shared<GetAllCategoriesUseCase>(registry.get<CategoryRepo>()); });
    // A factory, since each HomeView takes ownership of its CategoryCubit through a unique_ptr.
    registry.registerFactory<CategoryCubit>(
        [&registry] { return std::make_unique<CategoryCubit>(registry.get<GetAllCategoriesUseCase>()); });
    registry.registerSingleton<MenuRepo>(
        [&registry] { return std::make_shared<MenuRepoImpl>(registry.get<ApiClient>()); });
    registry.registerSingleton<RefreshMenuUseCase>(
        [&registry] { return std::make_shared<RefreshMenuUseCase>(registry.get<MenuRepo>()); });
    registry.registerSingleton<GetMenuAgeUseCase>(
        [&registry] { return std::make_shared<GetMenuAgeUseCase>(registry.get<MenuRepo>()); });
    // One shared holder, so that the once-per-run check and a refresh under way count for every
    // home screen alike.
    registry.registerSingleton<MenuCubit>([&registry] {
        return std::make_shared<MenuCubit>(registry.get<RefreshMenuUseCase>(), registry.get<GetMenuAgeUseCase>());
    });
}

} // namespace tolvi
