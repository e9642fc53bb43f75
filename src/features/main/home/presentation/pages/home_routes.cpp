// SPDX-License-Identifier: Apache-2.0
#include "features/main/home/presentation/pages/home_routes.h"

#include "core/router/route_names.h"
#include "core/router/ui/app_routers.h"
#include "core/utils/process_wide.h"
#include "features/main/home/presentation/manager/category_cubit.h"
#include "features/main/home/presentation/manager/menu_cubit.h"
#include "features/main/home/presentation/pages/home_view.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/product/presentation/manager/product_cubit.h"

namespace tolvi {

// Adds the route whose builder gives a HomeView its own category and product cubits, next to the
// shared MenuCubit and the process-wide cart. The builder runs later and holds the registry by
// reference, so the registry has to outlive the route.
void addHomeRoutes(Registry &registry) {
    registry.expect<CategoryCubit>();
    registry.expect<ProductCubit>();
    registry.expect<MenuCubit>();
    AppRouters::add(Routes::homeView, [&registry](const RouteArguments &) {
        return std::make_unique<HomeView>(registry.create<CategoryCubit>(), registry.create<ProductCubit>(),
                                          *registry.get<MenuCubit>(), ProcessWide<CartCubit>::require());
    });
}

} // namespace tolvi
