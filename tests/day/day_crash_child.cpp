// SPDX-License-Identifier: Apache-2.0
// Sells as fast as it can through the outbox against the sandbox (every
// third sale without a network), closes the shift every few sales and opens
// the next one, and synchronises now and then. It prints "CONFIRMED
// <number>" once a sale is durable, "CLOSING" before a shift is closed and
// "CLOSED <z number>" once it is. The crash test kills it at random.
//   day_crash_child <store file> <base url> <token> <first number> <pos id> <employee id> <product id> <tax id>

#include "core/helpers/app_vars.h"
#include "core/service/connectivity.h"
#include "features/day/data/sales_ledger.h"
#include "features/day/data/shift_book.h"
#include "features/main/invoices/data/sale_outbox.h"

#include "support/crash_child_terminal.h"

#include <QCoreApplication>

#include <cstdio>

using namespace tolvi;

namespace {

void say(const QByteArray &line) {
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QCoro::Task<> sell(const test::CrashChildTerminal &terminal) {
    const std::shared_ptr<SaleOutbox> outbox = di().get<SaleOutbox>();
    const std::shared_ptr<SalesLedger> ledger = di().get<SalesLedger>();
    ShiftBook &shifts = ledger->shifts();
    for (int number = terminal.first;; ++number) {
        Connectivity::instance().setOverride(
            std::vector{number % 3 == 0 ? ConnectivityResult::none : ConnectivityResult::ethernet});
        InvoiceModel sale =
            terminal.sale(number, Number(1 + number % 3), Number(10.5), Number(number % 4 == 0 ? 10 : 0));
        sale.listPayment = std::vector<ListPaymentEntity>{
            {Number(number % 2 == 0 ? 1 : 2), QStringLiteral("Cash"), std::nullopt, sale.pointOfSale, Number(0)}};
        QCoro::Task<SubmitOutcome> submitting = outbox->submitInvoice(sale);
        // The task has run up to its first wait: the sale is durable now.
        say("CONFIRMED " + QByteArray::number(number));
        co_await std::move(submitting);
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::ethernet});
        if (number % 4 == 0) {
            say("CLOSING");
            const ShiftReport z =
                shifts.close(number * 100, QStringLiteral("crash"), QDateTime::currentDateTimeUtc(), *ledger);
            say("CLOSED " + QByteArray::number(z.zNumber));
            if (number % 8 == 0)
                shifts.open(500, QStringLiteral("crash"), QDateTime::currentDateTimeUtc());
        }
        if (number % 5 == 0) {
            co_await outbox->sync(InvoiceQueue::offline);
            co_await outbox->sync(InvoiceQueue::pending);
        }
    }
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc < 9)
        return 2;
    const test::CrashChildTerminal terminal(argc, argv);
    QCoro::Task<> selling = sell(terminal);
    return app.exec();
}
