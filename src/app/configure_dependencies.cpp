// SPDX-License-Identifier: Apache-2.0
#include "app/configure_dependencies.h"

#include "app/sign_out.h"
#include "core/dependency_injection/backend_module.h"
#include "core/dependency_injection/core_objects.h"
#include "core/helpers/cache_helper.h"
#include "core/printing/ui/print_service.h"
#include "core/service/session_expiry.h"
#include "core/utils/process_wide.h"
#include "features/auth/login/login_module.h"
#include "features/day/day_module.h"
#include "features/invoice_details/invoice_details_module.h"
#include "features/invoice_details/presentation/printing/thermal_receipt.h"
#include "features/main/home/home_module.h"
#include "features/main/invoices/invoices_module.h"
#include "features/main/more/domain/web_pages.h"
#include "features/main/more/more_module.h"
#include "features/more_items/more_items_module.h"
#include "features/product/product_module.h"

#include <memory>

namespace tolvi {

void configureDependencies(Registry &registry) {
    // The HTTP client (ready now) and ApiClient (singleton).
    registerBackendAccess(registry);
    // The preferences store handle, opened by the start-up.
    if (CacheHelper::isInstalled())
        registry.registerReady<LocalStore>(std::shared_ptr<LocalStore>(&CacheHelper::prefs(), [](LocalStore *) {}));
    // Each feature's repositories, use cases and state holders.
    registerProduct(registry);
    registerHome(registry);
    registerLogin(registry);
    registerMore(registry);
    registerMoreItems(registry);
    registerDay(registry, [] { return thermalReceiptPrinter(); });
    registerInvoices(registry);
    registerInvoiceDetails(registry);
}

void putProcessObjectsInPlace(const AppConfig &config) {
    putCoreObjectsInPlace(config);
    // The screens' own: printing on the system's printers, and web pages
    // in the desktop's browser.
    static PrintService printService;
    static const std::unique_ptr<UrlLauncher> browser = UrlLauncher::desktop();
    ProcessWide<PrintService>::set(&printService);
    ProcessWide<UrlLauncher>::set(browser.get());
    // An expired sign-in signs the cashier out.
    signOutWhenSessionExpires(ProcessWide<SessionExpiry>::require());
}

} // namespace tolvi
