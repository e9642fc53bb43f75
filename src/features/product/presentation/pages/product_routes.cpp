// SPDX-License-Identifier: Apache-2.0
#include "features/product/presentation/pages/product_routes.h"

#include "core/router/route_names.h"
#include "core/router/ui/app_routers.h"
#include "core/shared/arguments/product_details_args.h"
#include "core/utils/process_wide.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/product/presentation/manager/product_cubit.h"
#include "features/product/presentation/pages/product_details.h"

namespace tolvi {

// Registers the route that builds the details screen from its arguments. Each screen takes
// ownership of a ProductCubit requested from the registry, while the cart comes from ProcessWide
// and is only referenced. The builder keeps a reference to `registry`, which must therefore
// outlive the route.
void addProductRoutes(Registry &registry) {
    registry.expect<ProductCubit>();
    AppRouters::add(Routes::productDetailsView,
                    AppRouters::withArgs<ProductDetailsArgs>([&registry](const ProductDetailsArgs &args) {
                        return std::make_unique<ProductDetails>(args.product, registry.create<ProductCubit>(),
                                                                ProcessWide<CartCubit>::require());
                    }));
}

} // namespace tolvi
