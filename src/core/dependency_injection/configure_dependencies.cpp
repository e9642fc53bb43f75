/*
 * Fills a registry with what the product, category and sign-in features need, on top of the
 * backend access and the preferences. Each feature is a chain that is resolved at lookup: creating
 * a ProductCubit asks for its use case, which asks for the repository, which asks for ApiClient.
 * Repositories and use cases are made once and shared, while every request for a cubit makes a new
 * one. The feature makers run only on request, so their order here is free, but they capture the
 * registry by reference and need it alive at each lookup.
 */
#include "core/dependency_injection/configure_dependencies.h"

#include "core/dependency_injection/backend_module.h"
#include "core/helpers/cache_helper.h"
#include "core/service/api_client.h"
#include "features/auth/login/data/repositories/login_repo_impl.h"
#include "features/auth/login/domain/usecases/get_pos_data_use_case.h"
#include "features/auth/login/domain/usecases/login_use_case.h"
#include "features/auth/login/presentation/manager/login_cubit.h"
#include "features/main/home/data/repositories/category_repo_impl.h"
#include "features/main/home/domain/use_cases/get_all_categories_use_case.h"
#include "features/main/home/presentation/manager/category_cubit.h"
#include "features/product/data/repositories/product_repo_impl.h"
#include "features/product/domain/use_cases/get_products_by_category_use_case.h"
#include "features/product/presentation/manager/product_cubit.h"

namespace tolvi {

// The preferences are registered only if CacheHelper is installed by now, so the store has to be
// opened before this call. Their shared pointer has an empty deleter: dropping the entry leaves
// the store itself alone. Calling this again on the same registry replaces the entries, and
// singletons made before stay alive only with their holders.
void configureDependencies(Registry &registry) {
    // The HTTP client (ready now) and ApiClient (singleton).
    registerBackendAccess(registry);
    // The preferences store handle, opened by the start-up.
    if (CacheHelper::isInstalled())
        registry.registerReady<LocalStore>(std::shared_ptr<LocalStore>(&CacheHelper::prefs(), [](LocalStore *) {}));
    // Repositories, use cases and state holders of each feature follow.
    // Products.
    registry.registerSingleton<ProductRepo>(
        [&registry] { return std::make_shared<ProductRepoImpl>(registry.get<ApiClient>()); });
    registry.registerSingleton<GetProductsByCategoryUseCase>(
        [&registry] { return std::make_shared<GetProductsByCategoryUseCase>(registry.get<ProductRepo>()); });
    // Categories.
    registry.registerSingleton<CategoryRepo>(
        [&registry] { return std::make_shared<CategoryRepoImpl>(registry.get<ApiClient>()); });
    registry.registerSingleton<GetAllCategoriesUseCase>(
        [&registry] { return std::make_shared<GetAllCategoriesUseCase>(registry.get<CategoryRepo>()); });
    // The catalogue state holders, new at each request.
    registry.registerFactory<CategoryCubit>(
        [&registry] { return std::make_unique<CategoryCubit>(registry.get<GetAllCategoriesUseCase>()); });
    registry.registerFactory<ProductCubit>(
        [&registry] { return std::make_unique<ProductCubit>(registry.get<GetProductsByCategoryUseCase>()); });
    // Sign-in.
    registry.registerSingleton<LoginRepo>(
        [&registry] { return std::make_shared<LoginRepoImpl>(registry.get<ApiClient>()); });
    registry.registerSingleton<LoginUseCase>(
        [&registry] { return std::make_shared<LoginUseCase>(registry.get<LoginRepo>()); });
    // Uses the same LoginRepo object as LoginUseCase: whichever is looked up first makes it.
    registry.registerSingleton<GetPosDataUseCase>(
        [&registry] { return std::make_shared<GetPosDataUseCase>(registry.get<LoginRepo>()); });
    // The sign-in state holder, new at each request.
    registry.registerFactory<LoginCubit>([&registry] {
        return std::make_unique<LoginCubit>(registry.get<LoginUseCase>(), registry.get<GetPosDataUseCase>());
    });
}

} // namespace tolvi
