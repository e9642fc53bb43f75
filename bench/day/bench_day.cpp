// SPDX-License-Identifier: Apache-2.0
// The day's costs:
//  - a Z report over a shift of 10,000 sales: the ledger read, the figures
//    summed, and the report drawn as an 80 mm page with its chart;
//  - what the ledger adds to "Confirm payment": the same sales confirmed
//    through the outbox (no network: the offline queue) with and without
//    the ledger written in the same store transaction.
// Prints the median and the worst of each, and the ratio of the two
// confirmations.
//
// The ledger also holds `older` sales of earlier shifts (months kept).
//
//   bench_day [sales in the shift = 10000] [confirmations = 300] [older = 90000]

#include "core/dependency_injection/core_objects.h"
#include "core/helpers/cache_helper.h"
#include "core/helpers/day_keys.h"
#include "core/helpers/store/local_store.h"
#include "core/service/session.h"
#include "core/utils/app_config.h"
#include "core/utils/logger.h"
#include "features/day/data/sales_ledger.h"
#include "features/day/data/shift_book.h"
#include "features/day/presentation/printing/report_picture.h"
#include "features/main/invoices/data/datasources/invoice_queue_cache.h"
#include "features/main/invoices/data/sale_outbox.h"
#include "features/main/invoices/domain/repositories/invoice_repo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tolvi;

namespace {

struct Figures {
    double median = 0;
    double worst = 0;
};

Figures figuresOf(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

InvoiceModel saleNumber(int n) {
    InvoiceModel sale;
    sale.dicountPrecentage = Number(n % 4 == 0 ? 10 : 0);
    sale.offlineNo = QString::number(n);
    sale.customerId = Number(0);
    sale.pointOfSale = Number(1);
    sale.employeeId = Number(1);
    ListInvoiceDetailsVmEntity line;
    line.productId = Number(10 + n % 7);
    line.productName = QStringLiteral("Chicken Shawarma - شاورما دجاج");
    line.quantity = Number(1 + n % 3);
    line.price = Number(18.5 + n % 5);
    line.taxId = Number(1);
    sale.listInvoiceDetailsVm = std::vector<ListInvoiceDetailsVmEntity>{line, line};
    sale.listPayment = std::vector<ListPaymentEntity>{
        {Number(n % 2 ? 1 : 2), QStringLiteral("Cash"), std::nullopt, Number(1), Number(0)}};
    sale.invoiceDate = DateTime::fromQDateTime(QDateTime::currentDateTime().addSecs(-(n % 36000)));
    return sale;
}

// Nothing is posted: every confirmation goes to the offline queue.
class NoBackend : public InvoiceRepo {
public:
    QCoro::Task<Result<InvoiceEntity>> createInvoice(InvoiceEntity) override {
        co_return Result<InvoiceEntity>::left(Failure{});
    }
    QCoro::Task<Result<std::vector<InvoiceEntity>>> getInvoiceList() override {
        co_return Result<std::vector<InvoiceEntity>>::left(Failure{});
    }
};

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    putCoreObjectsInPlace(AppConfig::builtIn()); // the report's language among them
    Log::setConsoleEnabled(false);
    const int shiftSales = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int confirmations = argc > 2 ? std::atoi(argv[2]) : 300;
    const int older = argc > 3 ? std::atoi(argv[3]) : 90000;
    QTemporaryDir dir;

    // A Z report over a shift of `shiftSales` sales.
    {
        LocalStore store(dir.filePath(QStringLiteral("z.sqlite")));
        store.setDurableKeys(CacheHelper::durableKeys());
        auto shifts = std::make_shared<ShiftBook>(store);
        SalesLedger ledger(store, shifts);
        const Shift shift = shifts->open(20000, QStringLiteral("Amal"), QDateTime::currentDateTimeUtc());
        store.batch([&] {
            // Earlier shifts first (shift numbers only grow along the ledger).
            for (int n = 1; n <= older; ++n)
                store.append(CacheKeys::salesLedger.str(),
                             SaleRecord::of(saleNumber(1000000 + n), SaleRoute::posted, 0).toText());
            for (int n = 1; n <= shiftSales; ++n)
                store.append(CacheKeys::salesLedger.str(),
                             SaleRecord::of(saleNumber(n), SaleRoute::posted, shift.id).toText());
        });
        std::vector<double> read, sum, draw, all;
        for (int run = 0; run < 15; ++run) {
            QElapsedTimer t;
            t.start();
            const std::vector<SaleRecord> sales = ledger.salesOfShift(shift.id);
            const double readMs = double(t.nsecsElapsed()) / 1e6;
            t.restart();
            const ShiftReport z = ShiftReport::of(shift, sales, QDateTime::currentDateTimeUtc(), QStringLiteral("Amal"),
                                                  Halalas(100000), 1);
            const double sumMs = double(t.nsecsElapsed()) / 1e6;
            t.restart();
            const QImage picture = reportPicture(z, 576);
            const double drawMs = double(t.nsecsElapsed()) / 1e6;
            if (z.sales != shiftSales || picture.isNull())
                std::fprintf(stderr, "the report counted %d sales\n", z.sales);
            read.push_back(readMs);
            sum.push_back(sumMs);
            draw.push_back(drawMs);
            all.push_back(readMs + sumMs + drawMs);
        }
        std::printf("Z report over a shift of %d sales, %d older sales in the ledger (15 runs), ms:\n", shiftSales,
                    older);
        std::printf("%-34s %10s %10s\n", "", "median", "worst");
        const auto line = [](const char *what, const Figures &f) {
            std::printf("%-34s %10.2f %10.2f\n", what, f.median, f.worst);
        };
        line("ledger read (decoded)", figuresOf(read));
        line("figures summed", figuresOf(sum));
        line("drawn (80 mm page with chart)", figuresOf(draw));
        line("all (target < 100)", figuresOf(all));
    }

    // "Confirm payment" with and without the ledger.
    std::printf("\n\"Confirm payment\" to the offline queue (%d sales each, full sync to disk), ms:\n", confirmations);
    std::printf("%-34s %10s %10s\n", "", "median", "worst");
    double medians[2] = {0, 0};
    for (const bool withLedger : {false, true}) {
        LocalStore store(dir.filePath(withLedger ? QStringLiteral("with.sqlite") : QStringLiteral("without.sqlite")));
        store.setDurableKeys(CacheHelper::durableKeys());
        auto queues = std::make_shared<InvoiceQueueCache>(store);
        SaleOutbox outbox(queues, std::make_shared<NoBackend>(), std::make_shared<SignedInSession>(),
                          [] { return false; });
        if (withLedger)
            outbox.keepLedger(std::make_shared<SalesLedger>(store, std::make_shared<ShiftBook>(store)));
        std::vector<double> ms;
        for (int n = 1; n <= confirmations; ++n) {
            const InvoiceModel sale = saleNumber(n);
            QElapsedTimer t;
            t.start();
            QCoro::Task<SubmitOutcome> task = outbox.submitInvoice(sale);
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        const Figures f = figuresOf(ms);
        medians[withLedger ? 1 : 0] = f.median;
        std::printf("%-34s %10.3f %10.3f\n", withLedger ? "with the ledger" : "without the ledger", f.median, f.worst);
    }
    std::printf("%-34s %10.3f %10s\n", "added by the ledger (target < 2)", medians[1] - medians[0], "");
    std::printf("%-34s %10.2f\n", "ratio with / without", medians[0] > 0 ? medians[1] / medians[0] : 0.0);
    return 0;
}
