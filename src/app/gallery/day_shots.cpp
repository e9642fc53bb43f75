// SPDX-License-Identifier: Apache-2.0
#include "app/gallery/day_shots.h"

#include "app/gallery/gallery.h"
#include "core/helpers/day_keys.h"
#include "core/helpers/store/local_store.h"
#include "features/day/data/repositories/day_repo_impl.h"
#include "features/day/data/sales_ledger.h"
#include "features/day/data/shift_book.h"
#include "features/day/domain/use_cases/shift_use_cases.h"
#include "features/day/presentation/manager/day_cubit.h"
#include "features/day/presentation/pages/day_view.h"

#include <QListWidget>
#include <QTemporaryDir>

namespace tolvi {

namespace {

// A demo day: sales from 9 to 21 o'clock, cash and card, some discounted,
// a few still waiting to go up.
void sellDemoDay(LocalStore &store, qint64 shift, int seed) {
    // Sales per hour, 84 in all. The 13 entries match the loop bound below, and index h stands for
    // the hour 9 + h.
    const int perHour[] = {3, 5, 4, 9, 12, 8, 4, 3, 6, 10, 11, 7, 2};
    int number = seed;
    for (int h = 0; h < 13; ++h)
        for (int k = 0; k < perHour[h]; ++k) {
            SaleRecord r;
            // Numbers run from seed + 1 to seed + 84, so the seeds 1000, 2000 and 5000 used below
            // never produce the same number twice.
            r.number = QString::number(++number);
            r.moment = QDateTime(QDate::currentDate(), QTime(9 + h, (k * 7) % 60));
            r.lines = 1 + k % 3;
            // Amounts are whole numbers from 2500 to 8499, spread by k and h without randomness,
            // so every run gives the same figures.
            r.beforeDiscount = 2500 + (k * 731 + h * 97) % 6000;
            r.discount = k % 5 == 0 ? r.beforeDiscount / 10 : 0;
            r.afterDiscount = r.beforeDiscount - r.discount;
            // 15 % rounded to the nearest whole number by adding 50 before the division. The first
            // sale is 2500 less 250, so 2250; its VAT of 337.5 becomes 338 and its total 2588.
            r.vat = (r.afterDiscount * 15 + 50) / 100;
            r.grandTotal = r.afterDiscount + r.vat;
            r.method = (k + h) % 3 == 0 ? PaymentKind::card : PaymentKind::cash;
            // The second sale of the hours 19, 20 and 21 is queued offline and the third of hour
            // 20 is pending; the other 80 are posted.
            r.route = k == 1 && h > 9     ? SaleRoute::queuedOffline
                      : k == 2 && h == 11 ? SaleRoute::queuedPending
                                          : SaleRoute::posted;
            r.shift = shift;
            // Written as text under the ledger's key, in the same store that the SalesLedger is
            // made over.
            store.append(CacheKeys::salesLedger.str(), r.toText());
        }
}

struct DemoDay {
    // Declared first and so destroyed last: the ledger and the store are gone before the directory
    // with the database is removed.
    QTemporaryDir dir;
    std::unique_ptr<LocalStore> store;
    std::shared_ptr<SalesLedger> ledger;
};

// The demo day, made once for the gallery's run: two shifts closed, one open.
DemoDay &demoDay(bool closed) {
    // One day per variant, so that closing the shift for "day-z" does not touch the open one of
    // "day-x". A set store marks a day as already made.
    static DemoDay days[2];
    DemoDay &day = days[closed ? 1 : 0];
    if (day.store)
        return day;
    day.store = std::make_unique<LocalStore>(day.dir.filePath(QStringLiteral("day.sqlite")));
    auto shifts = std::make_shared<ShiftBook>(*day.store);
    day.ledger = std::make_shared<SalesLedger>(*day.store, shifts);
    const QDateTime morning(QDate::currentDate(), QTime(8, 55));
    // The first pass is the day before yesterday, the second yesterday.
    for (int past = 0; past < 2; ++past) {
        const Shift s = shifts->open(20000, QStringLiteral("Amal"), morning.addDays(past - 2));
        sellDemoDay(*day.store, s.id, 1000 * (past + 1));
        // The shift closes 13 hours after 8:55, at 21:55, with a counted cash of 170000 and then
        // 172500. The sales are already in the store, as closing is given the ledger.
        shifts->close(20000 + 150000 + past * 2500, QStringLiteral("Amal"),
                      morning.addDays(past - 2).addSecs(13 * 3600), *day.ledger);
    }
    const Shift today = shifts->open(20000, QStringLiteral("Amal"), morning);
    sellDemoDay(*day.store, today.id, 5000);
    if (closed) {
        // The report is made first to learn the expected cash; counting 1250 less gives a shortage
        // of exactly that, whatever the sales add up to.
        const ShiftReport x = ShiftReport::of(today, day.ledger->salesOfShift(today.id),
                                              QDateTime::currentDateTimeUtc(), QStringLiteral("Amal"));
        shifts->close(x.expectedCash - 1250, QStringLiteral("Badr"), morning.addSecs(13 * 3600), *day.ledger);
    }
    return day;
}

GalleryScene sceneFor(bool closed) {
    return rootWithPage([closed](MyApp &) {
        DemoDay &day = demoDay(closed);
        auto useCases = std::make_shared<ShiftUseCases>(std::make_shared<DayRepoImpl>(day.ledger, nullptr));
        auto view =
            std::make_unique<DayView>(std::make_unique<DayCubit>(useCases, [] { return QStringLiteral("Amal"); }));
        if (closed)
            view->zList()->setCurrentRow(0); // the Z report just made
        return view;
    });
}

} // namespace

void registerDayGalleryShots() {
    Gallery::add({QStringLiteral("day-x"), [] { return sceneFor(false); }});
    Gallery::add({QStringLiteral("day-z"), [] { return sceneFor(true); }});
}

} // namespace tolvi
