// SPDX-License-Identifier: Apache-2.0
// Sells as fast as it can through InvoiceCubit against the sandbox, with
// synchronisation runs in between, printing "CONFIRMED <number>" once a sale
// is durable (in the journal of sales in flight or in a queue). The crash
// test kills it at random.
//   invoice_crash_child <store file> <base url> <token> <first number> <pos id> <employee id> <product id> [<tax id>]

#include "core/helpers/app_vars.h"
#include "core/service/connectivity.h"
#include "features/main/invoices/presentation/manager/invoice_cubit.h"

#include "support/crash_child_terminal.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

using namespace tolvi;

namespace {
QCoro::Task<> sell(const test::CrashChildTerminal &terminal) {
    auto cubit = di().create<InvoiceCubit>();
    for (int number = terminal.first;; ++number) {
        // Every fourth sale is made without a network: the offline queue grows.
        Connectivity::instance().setOverride(
            std::vector{number % 4 == 0 ? ConnectivityResult::none : ConnectivityResult::ethernet});
        QCoro::Task<> creating = cubit->createInvoice(terminal.sale(number, Number(1), Number(10), Number(0)));
        // The task has run up to its first wait: the sale is durable now.
        std::printf("CONFIRMED %d\n", number);
        std::fflush(stdout);
        co_await std::move(creating);
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::ethernet});
        if (number % 5 == 0) {
            co_await cubit->syncOfflineInvoices();
            co_await cubit->syncPendingInvoices();
        }
    }
}
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc < 8)
        return 2;
    const test::CrashChildTerminal terminal(argc, argv);
    QCoro::Task<> selling = sell(terminal);
    return app.exec();
}
