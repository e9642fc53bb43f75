// SPDX-License-Identifier: Apache-2.0
#include "features/main/invoices/presentation/pages/invoices_page.h"

#include "features/main/invoices/presentation/manager/invoice_cubit.h"
#include "features/main/invoices/presentation/pages/invoices_view.h"

namespace tolvi {

std::unique_ptr<QWidget> makeInvoicesView(Registry &registry) {
    // The screen's own holder is made when the tab is first shown.
    return std::make_unique<InvoicesView>(nullptr, [&registry] { return registry.create<InvoiceCubit>(); });
}

} // namespace tolvi
