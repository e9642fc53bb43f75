// SPDX-License-Identifier: Apache-2.0
// Invoice queues: reading 10,000 queued invoices (median and worst of 11),
// and synchronisation runs of 1,000 and 10,000 invoices against the sandbox
// (every upload accepted, and every upload failing), in microseconds per
// invoice.
//   bench_invoices [largest run, default 10000] [--read-only]
// (--read-only: the reading alone, without the sandbox)

#include "support/await_task.h"
#include "support/invoice_fixture.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

using namespace tolvi;
using namespace tolvi::test;

namespace {
// Writes the stored texts straight into the queue's list, without going through a sale. The sales
// get the numbers from `firstNumber` to `firstNumber + count - 1`.
void fill(InvoiceQueue queue, const SandboxProduct &product, int count, int firstNumber) {
    auto &store = CacheHelper::prefs();
    const QString key = InvoiceQueueCache::storeKeyOf(queue);
    for (int i = 0; i < count; ++i)
        store.append(key, InvoiceQueueCache::textOf(saleFor(product, firstNumber + i)));
}

double syncRun(const SandboxProduct &product, int count, int firstNumber, SandboxProcess &sandbox, bool failing) {
    // Each run has its own store, so no invoice left over from the run before can be uploaded
    // again.
    StoreFixture store;
    // The queue is filled before the durable keys are set, so the full sync to disk applies to the
    // run and not to the thousands of appends that prepare it.
    fill(InvoiceQueue::offline, product, count, firstNumber);
    store.prefs().setDurableKeys(CacheHelper::durableKeys());
    // The wiring has to follow the new store and come before the cubit is created, which takes its
    // parts from the container.
    wireSaleRoad(store.prefs());
    // One sandbox process serves all runs, so its state and journal are emptied first. `sandbox`
    // is a reference to the process here, so this does not end it.
    sandbox.reset();
    sandbox.clearJournal();
    if (failing)
        sandbox.addFault(Json::parse(R"({"action":"status","status":503,"path":"AddNewInvoice"})"));
    auto cubit = di().create<InvoiceCubit>();
    QElapsedTimer clock;
    clock.start();
    // The lambda captures by reference. It is a temporary that lives until the end of this
    // statement, which covers the time awaitTask waits for its coroutine.
    awaitTask([&]() -> QCoro::Task<int> {
        co_await cubit->syncOfflineInvoices();
        co_return 0;
    }());
    // Nanoseconds to microseconds, shared out over the invoices: 5 seconds for 1000 invoices print
    // as 5000 us each.
    const double us = double(clock.nsecsElapsed()) / 1000.0 / count;
    std::printf("  sync run of %5d invoices, %s: %8.1f us per invoice (%s; offline left %lld, pending %lld)\n", count,
                failing ? "every upload failing " : "every upload accepted", us, qPrintable(cubit->stateText()),
                qlonglong(queues().size(InvoiceQueue::offline)), qlonglong(queues().size(InvoiceQueue::pending)));
    return us;
}
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    int largest = 10000;
    bool readOnly = false;
    // The flag and the number may come in either order. The number only sets the larger
    // synchronisation run; the reading below is of 10,000 invoices whatever it is.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--read-only") == 0)
            readOnly = true;
        else
            largest = std::atoi(argv[i]);
    }
    Log::setConsoleEnabled(false);
    // Stays empty with --read-only, so no sandbox process is started then.
    std::optional<SandboxProcess> sandbox;
    SandboxProduct product;
    if (readOnly) {
        // The reading alone needs no backend: a cashier and a dish like the
        // sandbox's.
        PosData pos;
        pos.employeeId = Number(3);
        pos.pointOfSaleId = Number(1);
        AppVars::posData = pos;
        product = {Number(11), Number(1), QStringLiteral("Chicken Shawarma - شاورما دجاج")};
    } else {
        sandbox.emplace(QStringList{QStringLiteral("--quiet")});
        QString why;
        if (!startInvoiceBackend(*sandbox, &product, &why)) {
            std::fprintf(stderr, "%s\n", qPrintable(why));
            return 1;
        }
    }

    {
        StoreFixture store;
        fill(InvoiceQueue::offline, product, 10000, 1);
        const InvoiceQueueCache reader(store.prefs());
        std::vector<double> decodedTimes, rawTimes;
        for (int round = 0; round < 11; ++round) {
            QElapsedTimer clock;
            clock.start();
            // The raw texts and the decoded invoices are read separately, each with its own
            // timing; the decoding read is not handed the raw one.
            const auto raw = store.prefs().entries(InvoiceQueueCache::storeKeyOf(InvoiceQueue::offline));
            rawTimes.push_back(clock.nsecsElapsed() / 1e6);
            clock.restart();
            const auto decoded = reader.read(InvoiceQueue::offline).invoices;
            decodedTimes.push_back(clock.nsecsElapsed() / 1e6);
            // A round that does not return all 10,000 ends the program with an error, since its
            // time would describe a different amount of work.
            if (decoded.size() != 10000 || raw.size() != 10000)
                return 1;
            Log::flush(); // the log lines of this round are written before the next one
        }
        // After sorting, index 5 of the 11 times is the median, with five on either side, and the
        // last is the worst.
        std::sort(decodedTimes.begin(), decodedTimes.end());
        std::sort(rawTimes.begin(), rawTimes.end());
        std::printf(
            "getCachedInvoices of 10,000 invoices (of 11): decoded median %.1f ms, worst %.1f ms (target < 30 ms); "
            "as stored texts median %.1f ms, worst %.1f ms\n",
            decodedTimes[5], decodedTimes.back(), rawTimes[5], rawTimes.back());
    }
    // The runs below dereference the optional sandbox, so a reading without one must end here.
    if (readOnly)
        return 0;
    std::printf("synchronisation against the sandbox (queues written with a full sync, as in the program):\n");
    // Numbers start above the 1 to 10,000 of the reading and move on by each run's count, so no
    // two runs share one: by default 100000 to 100999, then 101000 to 110999, and so on.
    int number = 100000;
    for (bool failing : {false, true})
        for (int count : {1000, largest}) {
            syncRun(product, count, number, *sandbox, failing);
            number += count;
        }
    return 0;
}
