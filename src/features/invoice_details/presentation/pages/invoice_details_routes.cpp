// SPDX-License-Identifier: Apache-2.0
#include "features/invoice_details/presentation/pages/invoice_details_routes.h"

#include "core/router/route_names.h"
#include "core/router/ui/app_routers.h"
#include "core/shared/arguments/invoice_details_args.h"
#include "core/utils/process_wide.h"
#include "features/invoice_details/presentation/manager/invoice_details_cubit.h"
#include "features/invoice_details/presentation/pages/invoice_details_view.h"
#include "features/invoice_details/presentation/pages/offline_invoice_details_view.h"
#include "features/payment/domain/entities/offline_invoice_details_args.h"
#include "features/payment/presentation/manager/cart_cubit.h"

namespace tolvi {

// Adds four page builders to the router, two for records fetched through the cubit and two for an
// invoice handed over in the arguments. The builders run when a route is opened, not here. The
// first two keep a reference to the registry, which must therefore outlive the routes.
void addInvoiceDetailsRoutes(Registry &registry) {
    registry.expect<InvoiceDetailsCubit>();
    using Online = InvoiceDetailsView::Kind;
    // The Usb and Plain routes differ in the Kind passed on, by which the page sets its title
    // style, QR and kitchen ticket. Each opening creates a fresh cubit that the page then owns.
    AppRouters::add(Routes::invoiceDetailsUsbView,
                    AppRouters::withArgs<InvoiceDetailsArgs>([&registry](const InvoiceDetailsArgs &args) {
                        return std::make_unique<InvoiceDetailsView>(Online::Usb, args.id, args.source,
                                                                    registry.create<InvoiceDetailsCubit>());
                    }));
    AppRouters::add(Routes::invoiceDetailsView,
                    AppRouters::withArgs<InvoiceDetailsArgs>([&registry](const InvoiceDetailsArgs &args) {
                        return std::make_unique<InvoiceDetailsView>(Online::Plain, args.id, args.source,
                                                                    registry.create<InvoiceDetailsCubit>());
                    }));
    using Kind = OfflineInvoiceDetailsView::Kind;
    // Kind here is the enum of OfflineInvoiceDetailsView, a separate type from the one named
    // Online above.
    AppRouters::add(Routes::offlineInvoiceDetailsUsbView,
                    AppRouters::withArgs<OfflineInvoiceDetailsArgs>([](const OfflineInvoiceDetailsArgs &args) {
                        // The cart cubit is the process-wide one, looked up as the page is built,
                        // so it must exist by then, though not yet when the routes are added.
                        return std::make_unique<OfflineInvoiceDetailsView>(
                            Kind::Usb, args.invoice, ProcessWide<CartCubit>::require(), args.progress);
                    }));
    AppRouters::add(Routes::offlineInvoiceDetailsView,
                    AppRouters::withArgs<OfflineInvoiceDetailsArgs>([](const OfflineInvoiceDetailsArgs &args) {
                        return std::make_unique<OfflineInvoiceDetailsView>(
                            Kind::Plain, args.invoice, ProcessWide<CartCubit>::require(), args.progress);
                    }));
}

} // namespace tolvi
