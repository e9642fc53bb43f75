// SPDX-License-Identifier: Apache-2.0
#include "features/main/home/home_module.h"

#include "core/service/api_client.h"
#include "features/main/home/data/repositories/category_repo_impl.h"
#include "features/main/home/domain/use_cases/get_all_categories_use_case.h"
#include "features/main/home/presentation/manager/category_cubit.h"

namespace tolvi {

void registerHome(Registry &registry) {
    registry.registerSingleton<CategoryRepo>(
        [&registry] { return std::make_shared<CategoryRepoImpl>(registry.get<ApiClient>()); });
    registry.registerSingleton<GetAllCategoriesUseCase>(
        [&registry] { return std::make_shared<GetAllCategoriesUseCase>(registry.get<CategoryRepo>()); });
    registry.registerFactory<CategoryCubit>(
        [&registry] { return std::make_unique<CategoryCubit>(registry.get<GetAllCategoriesUseCase>()); });
}

} // namespace tolvi
