// SPDX-License-Identifier: Apache-2.0
#include "features/day/presentation/pages/day_routes.h"

#include "core/router/route_names.h"
#include "core/router/ui/app_routers.h"
#include "features/day/presentation/manager/day_cubit.h"
#include "features/day/presentation/pages/day_view.h"

namespace tolvi {

// Ties the day route to a factory that builds a DayView around a DayCubit created by the registry.
// The factory holds the registry by reference, so the registry must outlive the route.
void addDayRoutes(Registry &registry) {
    registry.expect<DayCubit>();
    AppRouters::add(Routes::dayView, [&registry](const RouteArguments &) {
        return std::make_unique<DayView>(registry.create<DayCubit>());
    });
}

} // namespace tolvi
