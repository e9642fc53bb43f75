// SPDX-License-Identifier: Apache-2.0
// A shift of sales of every kind through the outbox and real HTTP against
// the sandbox (cash, card, discounted, made offline then uploaded, left
// offline, refused and pending), its X report in the middle and its Z
// report at closing, every figure checked against sums made here from the
// prices alone; a float with a counted cash short, over and exact. Then the
// shifts' rules: Z numbers, a sale with no shift open, the ledger kept by a
// logout, the retention.

#include "core/helpers/day_keys.h"
#include "features/day/data/sales_ledger.h"
#include "features/day/data/shift_book.h"
#include "features/payment/domain/checkout.h"
#include "generated/s.h"
#include "support/await_task.h"
#include "support/invoice_fixture.h"
#include "support/test_support.h"
#include "support/test_world.h"

#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

struct Line {
    Halalas price; // unit price before VAT
    int quantity;
};

enum class Way { online, offlineThenUploaded, offlineLeft, refused };

struct SaleCase {
    int method; // 1 cash, 2 card
    int discountPercent;
    std::vector<Line> lines;
    Way way;
    int hour; // local hour of the sale
};

// round(numerator / denominator) half up, in halalas, for a non-negative
// exact fraction; `tie` says when it fell on a half (the data avoids it).
Halalas roundedHalf(qint64 numerator, qint64 denominator, bool *tie) {
    if ((numerator % denominator) * 2 == denominator)
        *tie = true;
    return (2 * numerator + denominator) / (2 * denominator);
}

// What the receipt of one sale shows, from the prices alone.
struct Expected {
    Halalas before = 0, discount = 0, after = 0, vat = 0, total = 0;
};

Expected expectedOf(const SaleCase &c, bool *tie) {
    Expected e;
    for (const Line &l : c.lines)
        e.before += l.price * l.quantity;
    const qint64 d = c.discountPercent;
    e.discount = roundedHalf(e.before * d, 100, tie);
    e.after = roundedHalf(e.before * (100 - d), 100, tie);
    e.vat = roundedHalf(e.before * (100 - d) * 15, 10000, tie);
    e.total = roundedHalf(e.before * (100 - d) * 115, 10000, tie);
    return e;
}

QDateTime todayAt(int hour, int minute) {
    return QDateTime(QDate::currentDate(), QTime(hour, minute));
}

} // namespace

class TestShiftReports : public QObject {
    Q_OBJECT
    SaleBackend m_backend;
    std::optional<TestWorld> m_world;

    SaleOutbox &outbox() { return *di().get<SaleOutbox>(); }
    SalesLedger &ledger() { return *di().get<SalesLedger>(); }
    ShiftBook &shifts() { return *di().get<ShiftBook>(); }

    Checkout::Sale saleOf(const SaleCase &c, int minute) {
        Checkout::Sale sale;
        Halalas s = 0;
        for (const Line &l : c.lines) {
            CartProductEntity line;
            line.productId = m_backend.product().id;
            line.productName = m_backend.product().name;
            line.taxId = m_backend.product().taxId;
            line.salePrice = Number(double(l.price) / 100);
            line.unitPrice = line.salePrice;
            line.quantity = l.quantity;
            sale.lines.push_back(line);
            s += l.price * l.quantity;
        }
        sale.totalWithoutTax = Number(double(s) / 100);
        sale.grandTotal = double(s) / 100 * 1.15;
        sale.discountPercentage = c.discountPercent;
        sale.paymentMethodId = c.method;
        sale.now = DateTime::fromQDateTime(todayAt(c.hour, minute));
        return sale;
    }

    // Confirms the sale the way its case says; answers its number.
    QString sell(const SaleCase &c, int minute) {
        const bool online = c.way == Way::online || c.way == Way::refused;
        Connectivity::instance().setOverride(
            std::vector{online ? ConnectivityResult::ethernet : ConnectivityResult::none});
        if (c.way == Way::refused)
            m_backend.sandbox().addFault(
                Json::parse(R"({"action":"status","status":503,"path":"AddNewInvoice","count":1})"));
        const SubmitOutcome outcome = awaitTask(outbox().submit(saleOf(c, minute)));
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::ethernet});
        return outcome.invoice.offlineNo.value_or(QString());
    }

private slots:
    void initTestCase() {
        QString why;
        QVERIFY2(m_backend.start(&why), qPrintable(why));
    }
    void cleanupTestCase() { di().reset(); }
    void init() {
        QVERIFY(m_backend.fresh());
        m_world.emplace();
    }
    void cleanup() {
        QVERIFY(tolvi::test::waitForRequestsToEnd());
        m_world.reset();
    }

    void xAndZReportsEqualTheReceipts_data() {
        QTest::addColumn<Halalas>("openingFloat");
        QTest::addColumn<Halalas>("countedOffset"); // counted - expected
        QTest::addColumn<int>("scale");             // prices x scale
        QTest::newRow("short by 7.35") << Halalas(20000) << Halalas(-735) << 1;
        QTest::newRow("over by 12.00") << Halalas(5050) << Halalas(1200) << 3;
        QTest::newRow("exact, no float") << Halalas(0) << Halalas(0) << 7;
    }
    void xAndZReportsEqualTheReceipts() {
        QFETCH(Halalas, openingFloat);
        QFETCH(Halalas, countedOffset);
        QFETCH(int, scale);
        const auto p = [scale](Halalas price) { return price * scale; };
        // Before the X report: cash, card, a discounted cash sale, a card
        // sale made offline (uploaded after the X report).
        const std::vector<SaleCase> first = {
            {1, 0, {{p(1250), 2}, {p(399), 1}}, Way::online, 9},
            {2, 0, {{p(2175), 1}}, Way::online, 9},
            {1, 10, {{p(3333), 3}}, Way::online, 12},
            {2, 5, {{p(1111), 1}, {p(207), 4}}, Way::offlineThenUploaded, 13},
        };
        // After it: cash left offline, a card sale refused (pending), cash.
        const std::vector<SaleCase> second = {
            {1, 0, {{p(999), 2}}, Way::offlineLeft, 18},
            {2, 20, {{p(4567), 1}}, Way::refused, 19},
            {1, 0, {{p(4321), 1}}, Way::online, 19},
        };

        shifts().open(openingFloat, QStringLiteral("Amal"), QDateTime::currentDateTimeUtc());
        bool tie = false;
        struct Sums {
            int sales = 0, cashCount = 0, cardCount = 0;
            Halalas before = 0, discount = 0, after = 0, vat = 0, total = 0, cash = 0, card = 0;
            ShiftReport::Tally offline, pending, inFlight;
            std::array<Halalas, 24> hours{};
        } sums;
        const auto account = [&](const SaleCase &c, Way routeNow) {
            const Expected e = expectedOf(c, &tie);
            ++sums.sales;
            sums.before += e.before;
            sums.discount += e.discount;
            sums.after += e.after;
            sums.vat += e.vat;
            sums.total += e.total;
            (c.method == 1 ? sums.cash : sums.card) += e.total;
            ++(c.method == 1 ? sums.cashCount : sums.cardCount);
            sums.hours[size_t(c.hour)] += e.total;
            if (routeNow == Way::offlineThenUploaded || routeNow == Way::offlineLeft)
                sums.offline.add(e.total);
            if (routeNow == Way::refused)
                sums.pending.add(e.total);
        };
        const auto check = [&](const ShiftReport &r) {
            QCOMPARE(r.sales, sums.sales);
            QCOMPARE(r.beforeDiscount, sums.before);
            QCOMPARE(r.discounts, sums.discount);
            QCOMPARE(r.afterDiscount, sums.after);
            QCOMPARE(r.vat, sums.vat);
            QCOMPARE(r.grandTotal, sums.total);
            QCOMPARE(r.cash, (ShiftReport::Tally{sums.cashCount, sums.cash}));
            QCOMPARE(r.card, (ShiftReport::Tally{sums.cardCount, sums.card}));
            QCOMPARE(r.openingFloat, openingFloat);
            QCOMPARE(r.expectedCash, openingFloat + sums.cash);
            QCOMPARE(r.waitingOffline, sums.offline);
            QCOMPARE(r.waitingPending, sums.pending);
            QCOMPARE(r.inFlight, ShiftReport::Tally{});
            for (int h = 0; h < 24; ++h)
                QCOMPARE(r.byHour[size_t(h)].sum, sums.hours[size_t(h)]);
        };

        QStringList numbers;
        int minute = 0;
        for (const SaleCase &c : first) {
            numbers << sell(c, minute++);
            account(c, c.way);
        }
        const std::optional<Shift> open = shifts().current();
        QVERIFY(open);
        const ShiftReport x = ShiftReport::of(*open, ledger().salesOfShift(open->id), QDateTime::currentDateTimeUtc(),
                                              QStringLiteral("Amal"));
        QVERIFY(!x.isZ());
        check(x);
        if (QTest::currentTestFailed())
            return;
        // The X report reset nothing: the same shift goes on.
        QCOMPARE(shifts().current(), open);

        // The offline sale goes up; its ledger line follows.
        const SyncReport up = awaitTask(outbox().sync(InvoiceQueue::offline));
        QCOMPARE(up.accepted, 1);
        QCOMPARE(ledger().find(numbers.last())->route, SaleRoute::posted);
        sums.offline = {};
        for (const SaleCase &c : second) {
            numbers << sell(c, minute++);
            account(c, c.way);
        }
        QVERIFY2(!tie, "the data put a figure on a half halala");

        const Halalas counted = openingFloat + sums.cash + countedOffset;
        const ShiftReport z =
            shifts().close(counted, QStringLiteral("Badr"), QDateTime::currentDateTimeUtc(), ledger());
        check(z);
        QCOMPARE(z.zNumber, qint64(1));
        QCOMPARE(z.countedCash, std::optional<Halalas>(counted));
        QCOMPARE(z.difference(), std::optional<Halalas>(countedOffset));
        QCOMPARE(z.cashier, QStringLiteral("Amal"));
        QCOMPARE(z.closedBy, QStringLiteral("Badr"));
        QVERIFY(!shifts().current());
        // Kept as made, and read back the same.
        QCOMPARE(shifts().zReports().size(), size_t(1));
        QCOMPARE(shifts().zReport(1), std::optional<ShiftReport>(z));
        // Every confirmed sale is in the ledger once, with where it went.
        QCOMPARE(ledger().size(), qsizetype(numbers.size()));
        QCOMPARE(ledger().find(numbers[0])->route, SaleRoute::posted);
        QCOMPARE(ledger().find(numbers[4])->route, SaleRoute::queuedOffline);
        QCOMPARE(ledger().find(numbers[5])->route, SaleRoute::queuedPending);
    }

    void zNumbersRunOnAndAShiftOpensForASale() {
        QCOMPARE(shifts().lastZNumber(), qint64(0));
        // No shift open: the sale opens one with no float and says so.
        SaleCase c{1, 0, {{1000, 1}}, Way::online, 10};
        sell(c, 1);
        const std::optional<Shift> opened = shifts().current();
        QVERIFY(opened && opened->openedBySale);
        QCOMPARE(opened->openingFloat, Halalas(0));
        QCOMPARE(m_world->notifier().shown.size(), size_t(1));
        QCOMPARE(m_world->notifier().shown[0].title, currentS().dayShiftOpenedBySaleTitle());
        QVERIFY_THROWS_EXCEPTION(ShiftStateError, shifts().open(100, QStringLiteral("Amal"), QDateTime()));
        for (qint64 n = 1; n <= 3; ++n) {
            QCOMPARE(shifts().close(0, QStringLiteral("Amal"), QDateTime::currentDateTimeUtc(), ledger()).zNumber, n);
            QVERIFY_THROWS_EXCEPTION(ShiftStateError, shifts().close(0, QStringLiteral("Amal"), QDateTime(), ledger()));
            shifts().open(0, QStringLiteral("Amal"), QDateTime::currentDateTimeUtc());
        }
        // The second shift had no sale: a Z report of nothing.
        QCOMPARE(shifts().zReport(2)->sales, 0);
        QCOMPARE(shifts().zReport(1)->sales, 1);
    }

    // A logout keeps the ledger, the shifts and the Z numbers, like the queues.
    void keptByALogout() {
        SaleCase c{2, 0, {{1500, 2}}, Way::offlineLeft, 11};
        const QString number = sell(c, 2);
        shifts().close(0, QStringLiteral("Amal"), QDateTime::currentDateTimeUtc(), ledger());
        shifts().open(0, QStringLiteral("Amal"), QDateTime::currentDateTimeUtc());
        CacheHelper::clearData();
        QVERIFY(ledger().find(number));
        QCOMPARE(shifts().lastZNumber(), qint64(1));
        QVERIFY(shifts().current());
    }

    void retentionForgetsTheOldest_data() {
        QTest::addColumn<int>("months");
        QTest::addColumn<int>("kept"); // of sales 1, 6, 12, 14 and 30 months old
        QTest::newRow("default 13 months") << 0 << 3;
        QTest::newRow("6 months") << 6 << 1;
        QTest::newRow("36 months") << 36 << 5;
    }
    void retentionForgetsTheOldest() {
        QFETCH(int, months);
        QFETCH(int, kept);
        if (months > 0)
            ledger().setRetentionMonths(months);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (int age : {1, 6, 12, 14, 30}) {
            SaleRecord r;
            r.number = QString::number(age);
            r.moment = now.addMonths(-age).addDays(-1);
            r.shift = 1000 + age; // closed shifts long ago
            m_world->store().prefs().append(CacheKeys::salesLedger.str(), r.toText());
        }
        ledger().forgetOld(now);
        QCOMPARE(int(ledger().size()), kept);
        QVERIFY(ledger().find(QStringLiteral("1")));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ledger().setRetentionMonths(0));
    }

    // The quick reading of a line's number, moment and shift (start-up and
    // retention) says what reading the whole line says, for the lines the
    // ledger writes and for lines in other shapes; only a line damaged
    // between its key fields keeps a key.
    void aLineKeyReadsAsTheWholeLine_data() {
        QTest::addColumn<QString>("line");
        // Damaged only between its key fields: the key still reads (the
        // ledger then finds the line unreadable when it opens it).
        QTest::addColumn<bool>("damagedBetween");
        SaleRecord r;
        r.number = QStringLiteral("1207");
        r.moment = QDateTime::fromMSecsSinceEpoch(1765432100123, Qt::UTC);
        r.shift = 42;
        QTest::newRow("as written") << r.toText() << false;
        SaleRecord odd = r;
        odd.number = QStringLiteral("12\"07\\");
        odd.moment = QDateTime::fromMSecsSinceEpoch(-5, Qt::UTC);
        odd.shift = 0;
        QTest::newRow("escaped number, moment before 1970") << odd.toText() << false;
        QTest::newRow("keys in another order")
            << QStringLiteral(R"({"shift":7,"at":1000,"no":"9","lines":1,"before":1,"discount":0,"after":1,"vat":0,)"
                              R"("total":1,"method":"cash","route":"posted"})")
            << false;
        QString cut = r.toText();
        QTest::newRow("cut off") << cut.left(cut.size() - 3) << false;
        QString realShift = r.toText();
        realShift.replace(QStringLiteral("\"shift\":42"), QStringLiteral("\"shift\":4.5"));
        QTest::newRow("shift not whole") << realShift << false;
        QString badAt = r.toText();
        badAt.replace(QStringLiteral("\"at\":1765432100123"), QStringLiteral("\"at\":\"soon\""));
        QTest::newRow("moment not a number") << badAt << false;
        QTest::newRow("damaged between its keys")
            << QStringLiteral("{\"no\":\"1\",\"at\":5,garbage,\"shift\":1}") << true;
        QTest::newRow("not JSON") << QStringLiteral("sale 1 at 5 in shift 1") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void aLineKeyReadsAsTheWholeLine() {
        QFETCH(QString, line);
        QFETCH(bool, damagedBetween);
        const std::optional<SaleRecord> whole = SaleRecord::fromText(line);
        const std::optional<SaleRecord::Key> key = SaleRecord::keyOf(line.toUtf8());
        if (damagedBetween) {
            QVERIFY(!whole);
            QVERIFY(key);
            QCOMPARE(key->number, QStringLiteral("1"));
            QCOMPARE(key->atMs, 5);
            QCOMPARE(key->shift, 1);
            return;
        }
        QCOMPARE(key.has_value(), whole.has_value());
        if (!whole)
            return;
        QCOMPARE(key->number, whole->number);
        QCOMPARE(key->atMs, whole->moment.toMSecsSinceEpoch());
        QCOMPARE(key->shift, whole->shift);
    }
};

QTEST_GUILESS_MAIN(TestShiftReports)
#include "test_shift_reports.moc"
