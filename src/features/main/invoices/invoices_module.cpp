// SPDX-License-Identifier: Apache-2.0
#include "features/main/invoices/invoices_module.h"

#include "core/helpers/store/local_store.h"
#include "core/service/api_client.h"
#include "core/service/connectivity.h"
#include "core/service/session.h"
#include "core/utils/notifier.h"
#include "features/day/data/cash_drawer.h"
#include "features/day/data/sales_ledger.h"
#include "features/day/data/shift_book.h"
#include "features/main/invoices/data/datasources/invoice_queue_cache.h"
#include "features/main/invoices/data/repositories/invoice_repo_impl.h"
#include "features/main/invoices/data/sale_outbox.h"
#include "features/main/invoices/domain/use_cases/get_invoice_list_use_case.h"
#include "features/main/invoices/presentation/manager/invoice_cubit.h"
#include "generated/s.h"

namespace tolvi {

// Tells the registry how to build the invoice objects: one shared instance each of the repository,
// list use case, queues, shifts, ledger and outbox, and a new cubit per request. Each builder
// fetches what it depends on from the registry when it runs, and holds the registry by reference,
// so the registry must outlive the builders. The outbox builder also connects the outbox's sale
// signals to the cash drawer and to a notice for the cashier.
void registerInvoices(Registry &registry) {
    registry.registerSingleton<InvoiceRepo>(
        [&registry] { return std::make_shared<InvoiceRepoImpl>(registry.get<ApiClient>(), registry.get<Session>()); });
    registry.registerSingleton<GetInvoiceListUseCase>(
        [&registry] { return std::make_shared<GetInvoiceListUseCase>(registry.get<InvoiceRepo>()); });
    registry.registerSingleton<InvoiceQueueCache>(
        [&registry] { return std::make_shared<InvoiceQueueCache>(*registry.get<LocalStore>()); });
    // The ledger and the shifts go with the outbox: each sale's outcome is
    // written with its ledger line.
    registry.registerSingleton<ShiftBook>(
        [&registry] { return std::make_shared<ShiftBook>(*registry.get<LocalStore>()); });
    registry.registerSingleton<SalesLedger>(
        [&registry] { return std::make_shared<SalesLedger>(*registry.get<LocalStore>(), registry.get<ShiftBook>()); });
    registry.registerSingleton<SaleOutbox>([&registry] {
        auto outbox =
            std::make_shared<SaleOutbox>(registry.get<InvoiceQueueCache>(), registry.get<InvoiceRepo>(),
                                         registry.get<Session>(), [] { return Connectivity::instance().isOnline(); });
        // Set before the outbox is handed out, so nobody can submit a sale through it while it has
        // no ledger.
        outbox->keepLedger(registry.get<SalesLedger>());
        // The drawer is optional, and this is asked once, when the outbox is built: a drawer
        // registered after that would not be connected.
        if (registry.isRegistered<CashDrawer>())
            QObject::connect(outbox.get(), &SaleOutbox::cashSaleConfirmed, registry.get<CashDrawer>().get(),
                             &CashDrawer::cashSaleConfirmed);
        // Without a receiver object the connection lasts as long as the outbox, and the lambda
        // runs directly where the signal is emitted.
        QObject::connect(outbox.get(), &SaleOutbox::shiftOpenedForSale, [](qint64 shift) {
            defaultSnackBar(currentS().dayShiftOpenedBySale().arg(shift), currentS().dayShiftOpenedBySaleTitle(),
                            Qt::black, NotificationKind::Warning);
        });
        return outbox;
    });
    // Every cubit shares the one outbox, so a cubit made during a run can read that run from it.
    registry.registerFactory<InvoiceCubit>([&registry] {
        return std::make_unique<InvoiceCubit>(registry.get<SaleOutbox>(), registry.get<GetInvoiceListUseCase>());
    });
}

} // namespace tolvi
