// SPDX-License-Identifier: Apache-2.0
// A day of sales and its synchronisation, through the store as the sale's
// road uses it, on the disk of the temporary folder: each sale journaled
// before its post, queued offline and its journal entry closed (three
// commits synced to disk); then every queued sale removed, oldest first.
// Prints the time per sale and per removal (median and worst), the removal
// that emptied the queue and gave the room back against the median, and the
// store's size before, queued and after.
//
//   bench_store_sales [sales = 2000]

#include "core/helpers/cache_helper.h"
#include "core/shared/json/json.h"
#include "core/utils/logger.h"
#include "core/utils/process_wide.h"
#include "features/main/invoices/data/datasources/invoice_queue_cache.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tolvi;

namespace {

Json sale(int n) {
    Json invoice = parseJson(QByteArrayLiteral(
        R"({"DicountPrecentage":5,"EmployeeID":7,"CustomerID":1,"PointOfSale":1,"Comment":"","ListInvoiceDetailsVM":[
        {"ProductID":101,"ProductName":"Mixed Grill - مشاوي مشكلة","Quantity":2,"Price":65,"TaxID":1,
        "ProductSpecifications":[{"ProductId":101,"name":"Large - كبير","price":8,"SpecificationDetailId":1012}]}],
        "ListPayment":[{"PaymentMethodId":1,"PaymentMethodName":"Cash","CustomerId":1,"PointOfSaleIdId":1,
        "PaymentAmount":152.38}],"InvoiceDate":"2026-12-16T22:40:11.123456","TotalPay":152.38,"totalTax":19.88})"));
    invoice["OfflineNO"] = std::to_string(n);
    return invoice;
}

struct Figures {
    double median = 0;
    double worst = 0;
};

Figures figures(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

double kib(qint64 bytes) {
    return double(bytes) / 1024.0;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    Log::setConsoleEnabled(false);
    const int sales = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    QTemporaryDir dir;
    LocalStore store(QDir(dir.path()).filePath(QStringLiteral("tolvi.sqlite")));
    store.setDurableKeys(CacheHelper::durableKeys());
    ProcessWide<LocalStore>::Override inPlace(&store);
    CacheHelper::changeAppLang(QStringLiteral("ar"));
    store.compact();
    const LocalStore::DiskSize before = store.sizeOnDisk();

    InvoiceQueueCache queues(store);
    std::vector<double> perSale, perRemoval;
    std::vector<QueueEntryKey> keys;
    QElapsedTimer t;
    for (int n = 0; n < sales; ++n) {
        const InvoiceModel invoice = InvoiceModel::fromJson(sale(n));
        t.start();
        const QueueEntryKey journalled = queues.journalInFlight(invoice);
        keys.push_back(queues.append(InvoiceQueue::offline, invoice));
        queues.clearInFlight(journalled);
        perSale.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const LocalStore::DiskSize queued = store.sizeOnDisk();
    for (const QueueEntryKey key : keys) {
        t.start();
        queues.remove(InvoiceQueue::offline, key);
        perRemoval.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const LocalStore::DiskSize after = store.sizeOnDisk();

    const Figures s = figures(perSale);
    const Figures r = figures(perRemoval);
    std::printf("store: %d sales queued, then synchronised (durable keys synced to disk)\n", sales);
    std::printf("  a sale (journal, queue, journal closed)  median %8.3f ms   worst %8.3f ms\n", s.median, s.worst);
    std::printf("  a synchronised sale removed               median %8.3f ms   worst %8.3f ms\n", r.median, r.worst);
    std::printf("  the last removal (the queue emptied)     %8.3f ms = %.1f x the median removal\n", perRemoval.back(),
                perRemoval.back() / r.median);
    std::printf("  size (database + WAL)  before %.1f + %.1f KiB   queued %.1f + %.1f KiB   after %.1f + %.1f KiB\n",
                kib(before.database), kib(before.wal), kib(queued.database), kib(queued.wal), kib(after.database),
                kib(after.wal));
    return 0;
}
