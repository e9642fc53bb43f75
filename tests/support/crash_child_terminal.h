// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/dependency_injection/backend_module.h"
#include "core/dependency_injection/core_objects.h"
#include "core/helpers/app_vars.h"
#include "core/helpers/cache_helper.h"
#include "core/helpers/store/local_store.h"
#include "core/shared/json/date_time.h"
#include "core/shared/json/number.h"
#include "core/shared/models/pos_data.h"
#include "core/utils/app_config.h"
#include "core/utils/process_wide.h"
#include "features/day/data/sales_ledger.h"
#include "features/main/invoices/data/datasources/invoice_queue_cache.h"
#include "features/main/invoices/data/models/invoice_model.h"
#include "features/main/invoices/invoices_module.h"

#include <QString>
#include <QUrl>

#include <cstdlib>
#include <memory>

namespace tolvi::test {

// The terminal a crash child sells on, started the way the program starts:
// its store on the file it is given, the program's objects pointed at the
// sandbox, the cashier signed in to the point of sale given, the sale road
// registered, and the start-up's recovery of the sales in flight done.
// Arguments, after the program's name:
//   <store file> <base url> <token> <first number> <pos id> <employee id> <product id> [<tax id>, 1 when absent]
class CrashChildTerminal {
public:
    CrashChildTerminal(int argc, char **argv) {
        if (argc < 8)
            return;
        m_store = std::make_unique<LocalStore>(QString::fromLocal8Bit(argv[1]));
        m_store->setDurableKeys(CacheHelper::durableKeys());
        ProcessWide<LocalStore>::set(m_store.get());
        AppConfig config = AppConfig::builtIn();
        config.backendBaseUrl = QUrl(QString::fromLocal8Bit(argv[2]));
        putCoreObjectsInPlace(config);
        AppVars::token = QString::fromLocal8Bit(argv[3]);
        first = std::atoi(argv[4]);
        PosData pos;
        pos.pointOfSaleId = Number(std::atoll(argv[5]));
        pos.employeeId = Number(std::atoll(argv[6]));
        AppVars::posData = pos;
        productId = Number(std::atoll(argv[7]));
        taxId = Number(argc > 8 ? std::atoll(argv[8]) : 1);
        CacheHelper::setLoadingSyncOffline(false);
        CacheHelper::setLoadingSyncPending(false);
        registerBackendAccess(di());
        di().registerReady<LocalStore>(std::shared_ptr<LocalStore>(m_store.get(), [](LocalStore *) {}));
        registerInvoices(di());
        const std::shared_ptr<InvoiceQueueCache> queues = di().get<InvoiceQueueCache>();
        const bool interrupted = queues->inFlightCount() > 0;
        queues->recoverInFlightInvoices();
        if (interrupted)
            di().get<SalesLedger>()->settleInFlight(SaleRoute::queuedPending);
    }
    CrashChildTerminal(const CrashChildTerminal &) = delete;
    CrashChildTerminal &operator=(const CrashChildTerminal &) = delete;

    // False when the arguments were too few: nothing was started.
    bool started() const { return m_store != nullptr; }

    // Sale `number` (its offline number) of the signed-in cashier, made now:
    // one line of the product, `quantity` at `price` each with its tax, and
    // the discount in percent.
    InvoiceModel sale(int number, Number quantity, Number price, Number discount) const {
        InvoiceModel sale;
        sale.dicountPrecentage = discount;
        sale.employeeId = AppVars::posData->employeeId;
        sale.offlineNo = QString::number(number);
        sale.customerId = Number(0);
        sale.pointOfSale = AppVars::posData->pointOfSaleId;
        ListInvoiceDetailsVmEntity line;
        line.productId = productId;
        line.quantity = quantity;
        line.price = price;
        line.taxId = taxId;
        sale.listInvoiceDetailsVm = std::vector<ListInvoiceDetailsVmEntity>{line};
        sale.invoiceDate = DateTime::now();
        return sale;
    }

    int first = 0;
    Number productId;
    Number taxId;

private:
    std::unique_ptr<LocalStore> m_store;
};

} // namespace tolvi::test
