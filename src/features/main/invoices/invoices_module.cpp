// SPDX-License-Identifier: Apache-2.0
#include "features/main/invoices/invoices_module.h"

#include "core/service/api_client.h"
#include "features/main/invoices/data/repositories/invoice_repo_impl.h"
#include "features/main/invoices/domain/use_cases/create_invoice_use_case.h"
#include "features/main/invoices/domain/use_cases/get_invoice_list_use_case.h"
#include "features/main/invoices/presentation/manager/invoice_cubit.h"

namespace tolvi {

void registerInvoices(Registry &registry) {
    registry.registerSingleton<InvoiceRepo>(
        [&registry] { return std::make_shared<InvoiceRepoImpl>(registry.get<ApiClient>()); });
    registry.registerSingleton<CreateInvoiceUseCase>(
        [&registry] { return std::make_shared<CreateInvoiceUseCase>(registry.get<InvoiceRepo>()); });
    registry.registerSingleton<GetInvoiceListUseCase>(
        [&registry] { return std::make_shared<GetInvoiceListUseCase>(registry.get<InvoiceRepo>()); });
    registry.registerFactory<InvoiceCubit>([&registry] {
        return std::make_unique<InvoiceCubit>(registry.get<CreateInvoiceUseCase>(),
                                              registry.get<GetInvoiceListUseCase>());
    });
}

} // namespace tolvi
