#include "core/router/ui/app_routers.h"

#include "app/main_view.h"
#include "core/router/route_names.h"
#include "core/shared/arguments/nav_bar_args.h"
#include "features/navigation/presentation/pages/navigation_view.h"

namespace tolvi {

std::unique_ptr<QWidget> AppRouters::routeGenerator(const QString &name, const RouteArguments &args) {
    if (name == Routes::mainView)
        return std::make_unique<MainView>();
    if (name == Routes::bottomNavBar) {
        const auto *navArgs = args.as<NavBarArgs>();
        if (!navArgs)
            return nullptr;
        return std::make_unique<NavigationView>(*navArgs);
    }
    return nullptr;
}

} // namespace tolvi
