#include "app/app_routes.h"

#include "app/main_view.h"
#include "core/router/route_names.h"
#include "core/router/ui/app_routers.h"
#include "core/shared/arguments/nav_bar_args.h"
#include "core/utils/process_wide.h"
#include "features/auth/login/presentation/pages/login_routes.h"
#include "features/invoice_details/presentation/pages/invoice_details_routes.h"
#include "features/main/home/presentation/pages/home_routes.h"
#include "features/navigation/presentation/pages/navigation_view.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/product/presentation/pages/product_routes.h"

namespace tolvi {

void configureRoutes(Registry &registry) {
    addHomeRoutes(registry);
    AppRouters::add(Routes::mainView, [](const RouteArguments &) { return std::make_unique<MainView>(); });
    AppRouters::add(Routes::bottomNavBar, AppRouters::withArgs<NavBarArgs>([](const NavBarArgs &args) {
                        NavigationView::Tabs tabs;
                        tabs.home = AppRouters::routeGenerator(Routes::homeView, {});
                        return std::make_unique<NavigationView>(args, ProcessWide<CartCubit>::require(),
                                                                std::move(tabs));
                    }));
    addLoginRoutes(registry);
    addProductRoutes(registry);
    addInvoiceDetailsRoutes(registry);
}

} // namespace tolvi
