// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/dependency_injection/registry.h"

namespace tolvi {

// Invoices: InvoiceRepo and GetInvoiceListUseCase, the queues over the local
// store (InvoiceQueueCache) and the outbox every sale goes through
// (SaleOutbox) with the sales ledger it keeps (SalesLedger, ShiftBook), as
// single instances; InvoiceCubit, new at each request.
// Needs ApiClient, Session and LocalStore (the preferences store the
// start-up opened). The start-up also calls
// InvoiceQueueCache::recoverInFlightInvoices() once, before any sale.
void registerInvoices(Registry &registry);

} // namespace tolvi
