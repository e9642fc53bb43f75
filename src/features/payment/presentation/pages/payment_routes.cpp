// SPDX-License-Identifier: Apache-2.0
#include "features/payment/presentation/pages/payment_routes.h"

#include "core/router/route_names.h"
#include "core/router/ui/app_routers.h"
#include "core/utils/process_wide.h"
#include "features/main/invoices/presentation/manager/invoice_cubit.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/payment/presentation/pages/cart_view.h"
#include "features/payment/presentation/pages/payment_view.h"

namespace tolvi {

void addPaymentRoutes(Registry &registry) {
    registry.expect<InvoiceCubit>();
    AppRouters::add(Routes::cartView, [](const RouteArguments &) {
        return std::make_unique<CartView>(ProcessWide<CartCubit>::require());
    });
    AppRouters::add(Routes::paymentView, [&registry](const RouteArguments &) {
        return std::make_unique<PaymentView>(ProcessWide<CartCubit>::require(), registry.create<InvoiceCubit>());
    });
}

} // namespace tolvi
