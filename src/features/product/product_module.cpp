// SPDX-License-Identifier: Apache-2.0
#include "features/product/product_module.h"

#include "core/service/api_client.h"
#include "features/product/data/repositories/product_repo_impl.h"
#include "features/product/domain/use_cases/get_products_by_category_use_case.h"
#include "features/product/presentation/manager/product_cubit.h"

namespace tolvi {

// Registers the product feature's chain of objects: the cubit is built on the use case, the use
// case on the repository and the repository on ApiClient. Each lambda holds the registry by
// reference and must not be run after it is gone.
void registerProduct(Registry &registry) {
    registry.registerSingleton<ProductRepo>(
        [&registry] { return std::make_shared<ProductRepoImpl>(registry.get<ApiClient>()); });
    registry.registerSingleton<GetProductsByCategoryUseCase>(
        [&registry] { return std::make_shared<GetProductsByCategoryUseCase>(registry.get<ProductRepo>()); });
    registry.registerFactory<ProductCubit>(
        [&registry] { return std::make_unique<ProductCubit>(registry.get<GetProductsByCategoryUseCase>()); });
}

} // namespace tolvi
