// SPDX-License-Identifier: Apache-2.0
// The store stays small over a long life: 10,000 sales queued and then
// synchronised leave the database file and its WAL within a small margin of
// their size before; a store made before the store could give room back
// learns it when opened. Prints the sizes.

#include "core/helpers/cache_helper.h"
#include "core/shared/json/json.h"
#include "core/shared/models/category_model.h"
#include "core/shared/models/product_model.h"
#include "core/utils/logger.h"
#include "core/utils/process_wide.h"
#include "features/main/invoices/data/datasources/invoice_queue_cache.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <cstdio>

using namespace tolvi;

namespace {

// A sale as the terminal queues it (about 1 KB, as checkout writes them).
Json sale(int n) {
    Json invoice = parseJson(QByteArrayLiteral(
        R"({"DicountPrecentage":5,"EmployeeID":7,"CustomerID":1,"PointOfSale":1,"Comment":"","ListInvoiceDetailsVM":[
        {"ProductID":101,"ProductName":"Mixed Grill - مشاوي مشكلة","Quantity":2,"Price":65,"TaxID":1,
        "ProductSpecifications":[{"ProductId":101,"name":"Large - كبير","price":8,"SpecificationDetailId":1012}]},
        {"ProductID":703,"ProductName":"Karak Tea - شاي كرك","Quantity":1,"Price":6,"TaxID":1,"ProductSpecifications":[]}],
        "ListPayment":[{"PaymentMethodId":1,"PaymentMethodName":"Cash","CustomerId":1,"PointOfSaleIdId":1,
        "PaymentAmount":159.28}],"customer":{"Id":1,"Name":"Cash customer","balance":0,"IdentificationNumber":""},
        "NoPointLoyalty":0,"TotalPay":159.28,"TotalRemaining":0,"totalAfterDiscount":138.5,"Discount":7.3,
        "totalIncludeTax":159.28,"totalTax":20.78})"));
    invoice["OfflineNO"] = std::to_string(n);
    invoice["InvoiceDate"] = QStringLiteral("2026-12-16T%1:%2:11.123456")
                                 .arg(8 + n / 3600 % 12, 2, 10, QLatin1Char('0'))
                                 .arg(n / 60 % 60, 2, 10, QLatin1Char('0'))
                                 .toStdString();
    return invoice;
}

// A store as a till has it: a menu of 48 dishes, settings, the language.
void fillEverydayStore() {
    std::vector<CategoryModel> categories;
    for (int c = 1; c <= 8; ++c)
        categories.push_back(CategoryModel(
            CategoryEntity{.categoryId = Number(c), .categoryName = QStringLiteral("Category %1").arg(c)}));
    std::vector<ProductModel> products;
    for (int i = 1; i <= 48; ++i) {
        ProductModel p;
        p.productId = Number(i);
        p.productName = QStringLiteral("Dish %1 - طبق %1").arg(i);
        p.productDescription = QString(600, QLatin1Char('d'));
        p.salePrice = Number(10 + i);
        p.categoryId = Number(1 + i % 8);
        products.push_back(p);
    }
    CacheHelper::replaceCachedMenu(categories, products, QDateTime::currentDateTimeUtc());
    CacheHelper::changeAppLang(QStringLiteral("ar"));
    CacheHelper::setData(CacheKeys::printKitchenInvoice.str(), StoredValue(true));
}

QString kib(qint64 bytes) {
    return QString::number(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KiB");
}

} // namespace

class TestStoreSize : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Log::setConsoleEnabled(false); }
    void cleanupTestCase() { Log::setConsoleEnabled(true); }

    // Each sale: journaled before its post, queued offline, its journal
    // entry closed; then the synchronisation removes every queued sale,
    // oldest first, as the invoices screen does. The store ends at its size
    // before, with an empty WAL.
    void salesSynchronisedLeaveNoBulk_data() {
        QTest::addColumn<int>("sales");
        QTest::newRow("a quiet day, 40 sales") << 40;
        QTest::newRow("10,000 sales") << 10000;
    }
    void salesSynchronisedLeaveNoBulk() {
        QFETCH(int, sales);
        // Sizes, not durability, are measured here: on a memory file system
        // where there is one, the 30,000 synced commits take seconds, not
        // minutes.
        QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                              ? QStringLiteral("/dev/shm/tolvi-store-size-XXXXXX")
                              : QDir::tempPath() + QStringLiteral("/tolvi-store-size-XXXXXX"));
        const QString file = QDir(dir.path()).filePath(QStringLiteral("tolvi.sqlite"));
        test::StoreFixture secrets;
        LocalStore store(file);
        store.setDurableKeys(CacheHelper::durableKeys());
        ProcessWide<LocalStore>::Override inPlace(&store);
        fillEverydayStore();
        QVERIFY(store.compact());
        const LocalStore::DiskSize before = store.sizeOnDisk();

        InvoiceQueueCache queues(store);
        std::vector<QueueEntryKey> keys;
        for (int n = 0; n < sales; ++n) {
            const InvoiceModel invoice = InvoiceModel::fromJson(sale(n));
            const QueueEntryKey journalled = queues.journalInFlight(invoice);
            keys.push_back(queues.append(InvoiceQueue::offline, invoice));
            queues.clearInFlight(journalled);
        }
        const LocalStore::DiskSize queued = store.sizeOnDisk();
        QCOMPARE(queues.read(InvoiceQueue::offline).invoices.size(), size_t(sales));
        QCOMPARE(queues.inFlightCount(), 0);
        for (const QueueEntryKey key : keys)
            QVERIFY(queues.remove(InvoiceQueue::offline, key));
        QCOMPARE(queues.size(InvoiceQueue::offline), 0);
        const LocalStore::DiskSize after = store.sizeOnDisk();

        std::printf("store size, %d sales queued and synchronised (database + WAL):\n"
                    "  before      %s + %s = %s\n  queued      %s + %s = %s\n  synchronised %s + %s = %s\n",
                    sales, qPrintable(kib(before.database)), qPrintable(kib(before.wal)),
                    qPrintable(kib(before.total())), qPrintable(kib(queued.database)), qPrintable(kib(queued.wal)),
                    qPrintable(kib(queued.total())), qPrintable(kib(after.database)), qPrintable(kib(after.wal)),
                    qPrintable(kib(after.total())));
        std::fflush(stdout);
        // The queue really took room, and gave it back: at most 64 KiB more
        // than before, and nothing left in the WAL.
        QVERIFY(queued.total() > before.total() + sales * 512);
        QVERIFY2(after.total() <= before.total() + 64 * 1024, qPrintable(kib(after.total())));
        QCOMPARE(after.wal, 0);

        // Everything else is still there.
        QCOMPARE(CacheHelper::getAppLang(), QStringLiteral("ar"));
        QCOMPARE(CacheHelper::getCachedProducts().size(), size_t(48));
    }

    // A store file from before (no page bookkeeping for giving room back)
    // is rebuilt once when opened, keeping every value, and then shrinks
    // like a new one.
    void anOlderStoreLearnsToGiveRoomBack() {
        QTemporaryDir dir;
        const QString file = QDir(dir.path()).filePath(QStringLiteral("tolvi.sqlite"));
        {
            sqlite3 *db = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
            const char *schema =
                "PRAGMA auto_vacuum=NONE; PRAGMA journal_mode=WAL;"
                "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                "CREATE TABLE list_entries (key TEXT NOT NULL, seq INTEGER NOT NULL, value TEXT NOT NULL,"
                " PRIMARY KEY (key, seq));"
                "INSERT INTO prefs VALUES ('prefsLangKey', 'text', 'ar'), ('cachedInvoiceListKey', 'list', NULL);";
            QCOMPARE(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
            for (int i = 1; i <= 2000; ++i) {
                const QByteArray sql = QByteArrayLiteral("INSERT INTO list_entries VALUES ('cachedInvoiceListKey', ") +
                                       QByteArray::number(i) + ", '" + QByteArray(1000, 'x') + "')";
                QCOMPARE(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            }
            sqlite3_close(db);
        }
        LocalStore store(file);
        QCOMPARE(storedValueText(*store.value(QStringLiteral("prefsLangKey"))), QStringLiteral("ar"));
        QCOMPARE(store.listSize(QStringLiteral("cachedInvoiceListKey")), 2000);
        const qint64 full = store.sizeOnDisk().total();
        while (store.listSize(QStringLiteral("cachedInvoiceListKey")) > 0)
            QVERIFY(store.removeAt(QStringLiteral("cachedInvoiceListKey"), 0));
        const LocalStore::DiskSize emptied = store.sizeOnDisk();
        QVERIFY2(emptied.total() < full / 10, qPrintable(kib(full) + QStringLiteral(" -> ") + kib(emptied.total())));
        QCOMPARE(storedValueText(*store.value(QStringLiteral("prefsLangKey"))), QStringLiteral("ar"));
    }
};

QTEST_GUILESS_MAIN(TestStoreSize)
#include "test_store_size.moc"
