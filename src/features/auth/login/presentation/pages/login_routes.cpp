// SPDX-License-Identifier: Apache-2.0
#include "features/auth/login/presentation/pages/login_routes.h"

#include "core/router/route_names.h"
#include "core/router/ui/app_routers.h"
#include "features/auth/login/presentation/manager/login_cubit.h"
#include "features/auth/login/presentation/pages/login_view.h"

namespace tolvi {

void addLoginRoutes(Registry &registry) {
    // Names the type that the route's maker will ask this registry for.
    registry.expect<LoginCubit>();
    // The view gets a function instead of a finished cubit because it needs a new one for each
    // layout it builds. The registry is held by reference and must outlive the route.
    AppRouters::add(Routes::loginView, [&registry](const RouteArguments &) {
        return std::make_unique<LoginView>([&registry] { return registry.create<LoginCubit>(); });
    });
}

} // namespace tolvi
