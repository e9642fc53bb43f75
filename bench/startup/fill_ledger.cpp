// SPDX-License-Identifier: Apache-2.0
// Fills a data folder's store with a year of sales in the sales ledger, as
// a till that has sold every day for a year keeps them: `perDay` sales a
// day over the last 365 days, each in that day's shift.
//
//   bench_fill_ledger DATA_DIR [sales a day = 100]

#include "core/helpers/day_keys.h"
#include "core/helpers/store/local_store.h"
#include "features/day/domain/sale_record.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

#include <cstdio>
#include <cstdlib>

using namespace tolvi;

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_fill_ledger DATA_DIR [sales a day]\n");
        return 2;
    }
    const int perDay = argc > 2 ? std::atoi(argv[2]) : 100;
    LocalStore store(QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("tolvi.sqlite")));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    int number = 0;
    store.batch([&] {
        for (int day = 365; day >= 1; --day) {
            for (int i = 0; i < perDay; ++i) {
                SaleRecord r;
                r.number = QString::number(++number);
                r.moment = now.addDays(-day).addSecs(i * 300);
                r.lines = 1 + i % 4;
                r.beforeDiscount = 2000 + 150 * (i % 9);
                r.afterDiscount = r.beforeDiscount;
                r.vat = r.afterDiscount * 15 / 100;
                r.grandTotal = r.afterDiscount + r.vat;
                r.method = i % 3 ? PaymentKind::card : PaymentKind::cash;
                r.route = SaleRoute::posted;
                r.shift = 366 - day;
                store.append(CacheKeys::salesLedger.str(), r.toText());
            }
        }
    });
    std::printf("%d sales in the ledger\n", number);
    return 0;
}
