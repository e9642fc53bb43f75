// SPDX-License-Identifier: Apache-2.0
#include "features/main/invoices/invoices_module.h"

#include "core/helpers/store/local_store.h"
#include "core/service/api_client.h"
#include "core/service/connectivity.h"
#include "core/service/session.h"
#include "features/main/invoices/data/datasources/invoice_queue_cache.h"
#include "features/main/invoices/data/repositories/invoice_repo_impl.h"
#include "features/main/invoices/data/sale_outbox.h"
#include "features/main/invoices/domain/use_cases/get_invoice_list_use_case.h"
#include "features/main/invoices/presentation/manager/invoice_cubit.h"

namespace tolvi {

void registerInvoices(Registry &registry) {
    registry.registerSingleton<InvoiceRepo>(
        [&registry] { return std::make_shared<InvoiceRepoImpl>(registry.get<ApiClient>(), registry.get<Session>()); });
    registry.registerSingleton<GetInvoiceListUseCase>(
        [&registry] { return std::make_shared<GetInvoiceListUseCase>(registry.get<InvoiceRepo>()); });
    registry.registerSingleton<InvoiceQueueCache>(
        [&registry] { return std::make_shared<InvoiceQueueCache>(*registry.get<LocalStore>()); });
    registry.registerSingleton<SaleOutbox>([&registry] {
        return std::make_shared<SaleOutbox>(registry.get<InvoiceQueueCache>(), registry.get<InvoiceRepo>(),
                                            registry.get<Session>(),
                                            [] { return Connectivity::instance().isOnline(); });
    });
    registry.registerFactory<InvoiceCubit>([&registry] {
        return std::make_unique<InvoiceCubit>(registry.get<SaleOutbox>(), registry.get<GetInvoiceListUseCase>());
    });
}

} // namespace tolvi
