#include "core/router/ui/app_routers.h"

#include "app/main_view.h"
#include "core/router/route_names.h"
#include "core/shared/arguments/nav_bar_args.h"
#include "core/shared/arguments/product_details_args.h"
#include "features/auth/login/presentation/pages/login_view.h"
#include "features/main/home/presentation/pages/home_view.h"
#include "features/navigation/presentation/pages/navigation_view.h"
#include "features/product/presentation/pages/product_details.h"

namespace tolvi {

std::unique_ptr<QWidget> AppRouters::routeGenerator(const QString &name, const RouteArguments &args) {
    if (name == Routes::homeView)
        return std::make_unique<HomeView>();
    if (name == Routes::mainView)
        return std::make_unique<MainView>();
    if (name == Routes::bottomNavBar) {
        const auto *navArgs = args.as<NavBarArgs>();
        if (!navArgs)
            return nullptr;
        return std::make_unique<NavigationView>(*navArgs);
    }
    if (name == Routes::loginView)
        return std::make_unique<LoginView>();
    if (name == Routes::productDetailsView) {
        const auto *productArgs = args.as<ProductDetailsArgs>();
        if (!productArgs)
            return nullptr;
        return std::make_unique<ProductDetails>(productArgs->product);
    }
    return nullptr;
}

} // namespace tolvi
