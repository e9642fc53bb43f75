// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/dependency_injection/registry.h"

namespace tolvi {

// Invoices: InvoiceRepo, CreateInvoiceUseCase and GetInvoiceListUseCase
// (single instances) and InvoiceCubit (new at each request). Needs
// ApiClient. The start-up also calls recoverInFlightInvoices()
// (invoice_queue_cache.h) once the local store is open.
void registerInvoices(Registry &registry);

} // namespace tolvi
