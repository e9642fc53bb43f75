// SPDX-License-Identifier: Apache-2.0
#include "features/invoice_details/invoice_details_module.h"

#include "core/service/api_client.h"
#include "core/service/session.h"
#include "features/invoice_details/data/repositories/invoice_details_repo_impl.h"
#include "features/invoice_details/domain/use_cases/get_invoice_details_use_case.h"
#include "features/invoice_details/presentation/manager/invoice_details_cubit.h"
#include "features/main/invoices/data/datasources/invoice_queue_cache.h"

namespace tolvi {

// Wires the feature into the registry in dependency order: repository, use case, cubit. Each
// lambda looks up what it needs when it runs, and holds the registry by reference, so the registry
// must outlive the registrations. The cubit comes from a factory as a unique_ptr, so whoever asks
// owns its own, while all share one use case.
void registerInvoiceDetails(Registry &registry) {
    registry.registerSingleton<InvoiceDetailsRepo>([&registry] {
        return std::make_shared<InvoiceDetailsRepoImpl>(registry.get<ApiClient>(), registry.get<Session>());
    });
    registry.registerSingleton<GetInvoiceDetailsUseCase>(
        [&registry] { return std::make_shared<GetInvoiceDetailsUseCase>(registry.get<InvoiceDetailsRepo>()); });
    registry.registerFactory<InvoiceDetailsCubit>([&registry] {
        return std::make_unique<InvoiceDetailsCubit>(registry.get<GetInvoiceDetailsUseCase>(),
                                                     registry.get<InvoiceQueueCache>());
    });
}

} // namespace tolvi
