#pragma once

#include "core/dependency_injection/registry.h"

namespace tolvi {

// "/offlineInvoiceDetailsUsbView" and "/offlineInvoiceDetailsView", both
// taking OfflineInvoiceDetailsArgs.
void addInvoiceDetailsRoutes(Registry &registry);

} // namespace tolvi
