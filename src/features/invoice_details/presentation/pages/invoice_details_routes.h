// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/dependency_injection/registry.h"

namespace tolvi {

// "/offlineInvoiceDetailsUsbView" and "/offlineInvoiceDetailsView", both
// taking OfflineInvoiceDetailsArgs; "/invoiceDetailsUsbView" and
// "/invoiceDetailsView", both taking InvoiceDetailsArgs (their pages take a
// new InvoiceDetailsCubit each).
void addInvoiceDetailsRoutes(Registry &registry);

} // namespace tolvi
