// SPDX-License-Identifier: Apache-2.0
// A full disk loses nothing: a store write that does not fit fails as a
// failure (StoreFullError), never as a success, leaves everything stored
// before as it was, and the same write succeeds once there is room again;
// the log drops its lines without holding anyone up and says so once when
// it can write again.
//
// Two ways to fill the disk: SQLite's page limit (anywhere), and a real
// full file system, a 2 MB tmpfs that in_small_disk.sh mounts in a private
// mount namespace (TOLVI_SMALL_DISK; skipped where that is not allowed).

#include "core/helpers/cache_helper.h"
#include "core/shared/json/json.h"
#include "core/shared/models/category_model.h"
#include "core/shared/models/product_model.h"
#include "core/utils/logger.h"
#include "core/utils/process_wide.h"
#include "features/main/invoices/data/datasources/invoice_queue_cache.h"
#include "support/missing_tool.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <memory>

using namespace tolvi;

namespace {

enum class Filler { PageLimit, SmallDisk };

// A sale as the queues hold it, made long by its comment so that each one
// needs new room in the store.
Json sale(int n, int commentBytes = 20000) {
    Json invoice = parseJson(QByteArrayLiteral(
        R"({"DicountPrecentage":5,"EmployeeID":7,"CustomerID":1,"PointOfSale":1,"ListInvoiceDetailsVM":[{"ProductID":101,
        "ProductName":"Mixed Grill - مشاوي مشكلة","Quantity":2,"Price":65,"TaxID":1,"ProductSpecifications":[]}],
        "ListPayment":[{"PaymentMethodId":1,"PaymentMethodName":"Cash","CustomerId":1,"PointOfSaleIdId":1,
        "PaymentAmount":152.38}],"InvoiceDate":"2026-12-16T22:40:11.123456","TotalPay":152.38,"totalTax":19.88})"));
    invoice["OfflineNO"] = std::to_string(n);
    invoice["Comment"] = std::string(size_t(commentBytes), 'c');
    return invoice;
}

InvoiceModel invoiceOf(const Json &json) {
    return InvoiceModel::fromJson(json);
}

std::vector<ProductModel> menuProducts(int count, double price) {
    std::vector<ProductModel> products;
    for (int i = 1; i <= count; ++i) {
        ProductModel p;
        p.productId = Number(i);
        p.productName = QStringLiteral("Dish %1 - طبق %1 ").arg(i) + QString(1500, QLatin1Char('d'));
        p.salePrice = Number(price);
        p.categoryId = Number(1 + i % 3);
        products.push_back(p);
    }
    return products;
}

std::vector<CategoryModel> menuCategories() {
    std::vector<CategoryModel> categories;
    for (int i = 1; i <= 3; ++i)
        categories.push_back(CategoryModel(
            CategoryEntity{.categoryId = Number(i), .categoryName = QStringLiteral("Category %1").arg(i)}));
    return categories;
}

// Everything the store holds, for comparing before and after.
struct Contents {
    QStringList offline, pending, inFlight, products, categories;
    QString language, loadedAt;
    bool operator==(const Contents &) const = default;
};

Contents contentsOf(LocalStore &store) {
    auto text = [&](const char *key) {
        const auto v = store.value(QString::fromLatin1(key));
        return v ? storedValueText(*v) : QString();
    };
    return {store.list(CacheKeys::cachedInvoiceListKey.str()),
            store.list(CacheKeys::cachedPendingInvoiceListKey.str()),
            store.list(CacheKeys::inFlightInvoiceListKey.str()),
            store.list(CacheKeys::cachedProductListKey.str()),
            store.list(CacheKeys::cachedCategoryListKey.str()),
            text("prefsLangKey"),
            text("menuLoadedAt")};
}

// Fills the small disk with one file until nothing more fits; removing the
// file gives the room back.
class DiskFiller {
public:
    explicit DiskFiller(const QString &dir) : m_path(QDir(dir).filePath(QStringLiteral("filler"))) {}
    ~DiskFiller() { empty(); }
    bool fill() {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'f');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        const bool full = errno == ENOSPC;
        // The last few bytes a block could not take.
        while (::write(fd, "f", 1) > 0) {
        }
        ::close(fd);
        return full;
    }
    void empty() { QFile::remove(m_path); }

private:
    QString m_path;
};

QString smallDisk() {
    return qEnvironmentVariable("TOLVI_SMALL_DISK");
}

} // namespace

class TestFullDisk : public QObject {
    Q_OBJECT

    // Where the stores of one case live, and how their disk is filled.
    struct Place {
        std::unique_ptr<QTemporaryDir> temp;
        QString dir;
        std::unique_ptr<DiskFiller> filler;
    };
    std::optional<Place> placeFor(Filler filler) {
        Place place;
        if (filler == Filler::SmallDisk) {
            if (smallDisk().isEmpty())
                return std::nullopt;
            place.dir = QDir(smallDisk()).filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
            QDir(place.dir).removeRecursively();
            QDir().mkpath(place.dir);
            place.filler = std::make_unique<DiskFiller>(smallDisk());
        } else {
            place.temp = std::make_unique<QTemporaryDir>();
            place.dir = place.temp->path();
        }
        return place;
    }

private Q_SLOTS:
    // The store's lines hold whole sales: kept off the test's output.
    void initTestCase() { Log::setConsoleEnabled(false); }
    void cleanupTestCase() { Log::setConsoleEnabled(true); }
    void cleanup() {
        if (smallDisk().isEmpty())
            return;
        // The mount point itself stays.
        QDir(smallDisk()).removeRecursively();
        QDir().mkpath(smallDisk());
    }

    // Each write the sale's road and the menu make, on a disk that is
    // full: it throws StoreFullError, the store holds exactly what it held,
    // also read back by a new connection; with room again the same write
    // succeeds. A removal needs no new page, so the page limit does not stop
    // it; on a full file system even a removal cannot be written.
    void aWriteThatDoesNotFitFailsAndKeepsTheRest_data() {
        QTest::addColumn<int>("filler");
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("fails");
        for (Filler f : {Filler::PageLimit, Filler::SmallDisk}) {
            const char *how = f == Filler::PageLimit ? "page limit" : "small disk";
            QTest::addRow("%s: a sale queued offline", how) << int(f) << "queue offline" << true;
            QTest::addRow("%s: a sale queued pending", how) << int(f) << "queue pending" << true;
            QTest::addRow("%s: a sale journaled before its post", how) << int(f) << "journal" << true;
            QTest::addRow("%s: the menu replaced", how) << int(f) << "replace menu" << true;
            QTest::addRow("%s: an uploaded sale removed", how)
                << int(f) << "remove uploaded" << (f == Filler::SmallDisk);
        }
    }
    void aWriteThatDoesNotFitFailsAndKeepsTheRest() {
        QFETCH(int, filler);
        QFETCH(QString, write);
        QFETCH(bool, fails);
        std::optional<Place> place = placeFor(Filler(filler));
        if (!place)
            TOLVI_SKIP_MISSING(QStringLiteral("no small disk here (in_small_disk.sh needs root and unshare)"));
        const QString file = QDir(place->dir).filePath(QStringLiteral("tolvi.sqlite"));
        test::StoreFixture secrets; // the credential store; the preferences are the store below
        auto store = std::make_unique<LocalStore>(file);
        store->setDurableKeys(CacheHelper::durableKeys());
        std::optional<ProcessWide<LocalStore>::Override> inPlace(store.get());

        // What was there before the disk filled up.
        CacheHelper::changeAppLang(QStringLiteral("ar"));
        CacheHelper::replaceCachedMenu(menuCategories(), menuProducts(3, 10), QDateTime::currentDateTimeUtc());
        InvoiceQueueCache queues(*store);
        for (int i = 0; i < 4; ++i)
            queues.append(InvoiceQueue::offline, invoiceOf(sale(i)));
        queues.append(InvoiceQueue::pending, invoiceOf(sale(10)));
        queues.journalInFlight(invoiceOf(sale(20)));
        QVERIFY(store->compact());
        const Contents before = contentsOf(*store);

        const std::map<QString, std::function<void()>> writes{
            {QStringLiteral("queue offline"), [&] { queues.append(InvoiceQueue::offline, invoiceOf(sale(100))); }},
            {QStringLiteral("queue pending"), [&] { queues.append(InvoiceQueue::pending, invoiceOf(sale(101))); }},
            {QStringLiteral("journal"), [&] { queues.journalInFlight(invoiceOf(sale(102))); }},
            {QStringLiteral("replace menu"),
             [] {
                 CacheHelper::replaceCachedMenu(menuCategories(), menuProducts(300, 12),
                                                QDateTime::currentDateTimeUtc());
             }},
            {QStringLiteral("remove uploaded"),
             [&] {
                 QVERIFY(queues.remove(InvoiceQueue::offline, queues.read(InvoiceQueue::offline).invoices.back().key));
             }},
        };
        const auto &doWrite = writes.at(write);

        // The disk is full.
        if (Filler(filler) == Filler::PageLimit)
            store->limitPages(store->sizeOnDisk().database / 4096);
        else
            QVERIFY(place->filler->fill());
        bool full = false;
        try {
            doWrite();
        } catch (const StoreFullError &) {
            full = true;
        }
        QCOMPARE(full, fails);
        if (fails) {
            QCOMPARE(contentsOf(*store), before);
            // Everything stored before still reads, also on a full disk.
            QCOMPARE(queues.read(InvoiceQueue::offline).invoices.size(), size_t(4));
        }

        // Room again: the same write succeeds, next to everything before.
        if (Filler(filler) == Filler::PageLimit)
            store->limitPages(0);
        else
            place->filler->empty();
        if (fails)
            doWrite();
        const Contents after = contentsOf(*store);
        inPlace.reset();
        store.reset();
        LocalStore reopened(file);
        QVERIFY(contentsOf(reopened) == after);
        QCOMPARE(after.language, before.language);
        QCOMPARE(after.pending.mid(0, before.pending.size()), before.pending);
        if (write == QLatin1String("replace menu")) {
            QCOMPARE(after.products.size(), 300);
            QCOMPARE(after.offline, before.offline);
        } else if (write == QLatin1String("remove uploaded")) {
            QCOMPARE(after.offline, before.offline.mid(1));
        } else {
            QCOMPARE(after.products, before.products);
            QCOMPARE(after.offline.mid(0, before.offline.size()), before.offline);
            QCOMPARE(after.offline.size() + after.pending.size() + after.inFlight.size(),
                     before.offline.size() + before.pending.size() + before.inFlight.size() + 1);
        }
    }

    // The log on a full disk: the lines handed over meanwhile reach the
    // listeners (and the console) and the flush returns; the file drops them
    // whole, keeps every line before, and once there is room says so in one
    // line, before the next lines.
    void logDropsLinesOnAFullDiskAndSaysSoOnce() {
        if (smallDisk().isEmpty())
            TOLVI_SKIP_MISSING(QStringLiteral("no small disk here (in_small_disk.sh needs root and unshare)"));
        const QString path = QDir(smallDisk()).filePath(QStringLiteral("logs/tolvi.log"));
        const QString previous = Log::filePath();
        Log::setConsoleEnabled(false);
        Log::setFilePath(path);
        test::LogCapture listener;
        for (int i = 0; i < 10; ++i)
            Log::info(QStringLiteral("before %1").arg(i));
        Log::flush();
        // One more line up to the end of the file system's page: a full
        // disk leaves no room in the file's last page either.
        const qint64 slack = 4096 - QFileInfo(path).size() % 4096;
        const qint64 padding = slack - 37; // "<time> INFO before " (36 bytes) and the line's end
        Log::info(QStringLiteral("before ") + QString(padding < 1 ? padding + 4096 : padding, QLatin1Char('p')));
        Log::flush();
        QCOMPARE(QFileInfo(path).size() % 4096, 0);

        DiskFiller filler(smallDisk());
        QVERIFY(filler.fill());
        for (int i = 0; i < 300; ++i)
            Log::info(QStringLiteral("during %1 ").arg(i) + QString(200, QLatin1Char('d')));
        Log::flush();
        QCOMPARE(listener.lines().filter(QStringLiteral("INFO during ")).size(), 300);

        filler.empty();
        Log::info(QStringLiteral("after 0"));
        Log::flush();
        Log::info(QStringLiteral("after 1"));
        Log::setFilePath(previous);
        Log::setConsoleEnabled(true);
        Log::flush();

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray all = f.readAll();
        QVERIFY(all.endsWith('\n'));
        QStringList messages;
        static const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3} "));
        for (const QByteArray &raw : all.split('\n')) {
            if (raw.isEmpty())
                continue;
            const QString line = QString::fromUtf8(raw);
            QVERIFY2(stamp.match(line).hasMatch(), qPrintable(line.left(100)));
            messages << line.mid(24);
        }
        QStringList expected;
        for (int i = 0; i < 10; ++i)
            expected << QStringLiteral("INFO before %1").arg(i);
        QCOMPARE(messages.mid(0, 10), expected);
        QVERIFY(messages[10].startsWith(QStringLiteral("INFO before ppp")));
        QCOMPARE(messages.size(), 14);
        QVERIFY2(messages[11].startsWith(QStringLiteral("WARNING log: 300 lines could not be written from ")),
                 qPrintable(messages[11]));
        QVERIFY2(messages[11].endsWith(QStringLiteral("(No space left on device)")), qPrintable(messages[11]));
        QCOMPARE(messages[12], QStringLiteral("INFO after 0"));
        QCOMPARE(messages[13], QStringLiteral("INFO after 1"));
    }
};

QTEST_GUILESS_MAIN(TestFullDisk)
#include "test_full_disk.moc"
