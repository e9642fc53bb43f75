// SPDX-License-Identifier: Apache-2.0
#include "app/app_routes.h"

#include "app/main_view.h"
#include "app/my_app.h"
#include "core/router/route_names.h"
#include "core/router/ui/app_routers.h"
#include "core/shared/arguments/nav_bar_args.h"
#include "core/utils/process_wide.h"
#include "features/auth/login/presentation/pages/login_routes.h"
#include "features/day/presentation/pages/day_routes.h"
#include "features/invoice_details/presentation/pages/invoice_details_routes.h"
#include "features/main/home/presentation/pages/home_routes.h"
#include "features/main/invoices/presentation/pages/invoices_page.h"
#include "features/main/more/presentation/pages/more_routes.h"
#include "features/more_items/presentation/pages/more_items_routes.h"
#include "features/navigation/presentation/pages/navigation_view.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/payment/presentation/pages/payment_routes.h"
#include "features/product/presentation/pages/product_routes.h"

namespace tolvi {

// Adds the application's routes to the table by handing `registry` to one function per feature and
// adding two routes of its own in between. The builders given here run when their route is opened,
// so no page exists once this returns. The builder of the bottom bar keeps a reference to
// `registry`, which therefore has to live as long as the route table is used.
void configureRoutes(Registry &registry) {
    addHomeRoutes(registry);
    AppRouters::add(Routes::mainView, [](const RouteArguments &) { return std::make_unique<MainView>(); });
    AppRouters::add(Routes::bottomNavBar, AppRouters::withArgs<NavBarArgs>([&registry](const NavBarArgs &args) {
                        NavigationView::Tabs tabs;
                        // The home tab is looked up in the route table when the bar is opened, so
                        // addHomeRoutes must have run by then.
                        tabs.home = AppRouters::routeGenerator(Routes::homeView, {});
                        tabs.invoices = makeInvoicesView(registry);
                        // The cart is taken from its process-wide place at each opening, so it
                        // must have been set before this route is used.
                        return std::make_unique<NavigationView>(args, ProcessWide<CartCubit>::require(),
                                                                std::move(tabs));
                    }));
    addLoginRoutes(registry);
    addProductRoutes(registry);
    addMoreRoutes(registry);
    addMoreItemsRoutes(registry, &MyApp::setLocale);
    addDayRoutes(registry);
    addPaymentRoutes(registry);
    addInvoiceDetailsRoutes(registry);
}

} // namespace tolvi
