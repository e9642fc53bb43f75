// SPDX-License-Identifier: Apache-2.0
#include "features/main/more/presentation/pages/more_routes.h"

#include "core/router/route_names.h"
#include "core/router/ui/app_routers.h"
#include "features/main/more/presentation/manager/account_cubit.h"
#include "features/main/more/presentation/pages/more_view.h"

namespace tolvi {

void addMoreRoutes(Registry &registry) {
    registry.expect<AccountCubit>();
    // The cubit is created inside the builder, so each page built owns a fresh one in its initial
    // state. The registry is held by reference and must outlive the route.
    AppRouters::add(Routes::moreView, [&registry](const RouteArguments &) {
        return std::make_unique<MoreView>(registry.create<AccountCubit>());
    });
}

} // namespace tolvi
