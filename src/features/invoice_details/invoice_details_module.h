// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/dependency_injection/registry.h"

namespace tolvi {

// Invoice details: InvoiceDetailsRepo and GetInvoiceDetailsUseCase (single
// instances) and InvoiceDetailsCubit (new at each request). Needs ApiClient,
// Session and the invoice queues (registerInvoices).
void registerInvoiceDetails(Registry &registry);

} // namespace tolvi
