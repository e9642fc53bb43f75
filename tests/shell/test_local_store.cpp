// SPDX-License-Identifier: Apache-2.0
// The preferences store and CacheHelper over a real SQLite file.

#include "core/helpers/cache_helper.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QtTest>

using namespace tolvi;

// Runs the preferences code against real SQLite files and checks what comes back. Tests that go
// through CacheHelper first make a StoreFixture, because CacheHelper's static calls and the
// fixture's prefs() work on the same store. The tests of entry keys, reopening and a damaged file
// open LocalStore on a path of their own instead. Single values travel as StoredValue, lists grow
// entry by entry, and secured strings go through coroutines that are waited for in place.
class TestLocalStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void freshInstallDefaults() {
        test::StoreFixture store;
        QCOMPARE(CacheHelper::getAppLang(), QString("en"));
        QCOMPARE(CacheHelper::getLocal(), Language::English);
        QVERIFY(CacheHelper::readJsonList(CacheKeys::cachedInvoiceListKey).empty());
        QVERIFY(CacheHelper::readJsonList(CacheKeys::cachedPendingInvoiceListKey).empty());
        // The second argument is the answer for a key that was never stored. One flag is asked
        // with false and the next with true, so a fixed answer could not pass both.
        QCOMPARE(CacheHelper::getFlag(CacheKeys::showOnlyImage, false), false);
        QCOMPARE(CacheHelper::getFlag(CacheKeys::printKitchenInvoice, true), true);
        QCOMPARE(CacheHelper::getLoadingSyncOffline(), false);
    }

    // Only the exact code "ar" gives Arabic; an unknown, differently cased or empty code falls
    // back to English without an error.
    void startLanguage_data() {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("ar") << "ar" << true;
        QTest::newRow("en") << "en" << false;
        QTest::newRow("other code") << "fr" << false;
        QTest::newRow("capital AR") << "AR" << false;
        QTest::newRow("empty") << "" << false;
    }
    void startLanguage() {
        QFETCH(QString, saved);
        QFETCH(bool, arabic);
        test::StoreFixture store;
        // Written straight under the key, past changeAppLang, which would turn "fr" into "en"
        // before it was stored.
        CacheHelper::setData(CacheKeys::prefsLangKey.str(), StoredValue(saved));
        QCOMPARE(CacheHelper::getLocal(), arabic ? Language::Arabic : Language::English);
    }

    void changeAppLangStoresOnlyArOrEn() {
        test::StoreFixture store;
        CacheHelper::changeAppLang("ar");
        QCOMPARE(CacheHelper::getAppLang(), QString("ar"));
        // With "ar" already stored, this shows that an unknown code overwrites the old choice with
        // "en" and does not leave it standing.
        CacheHelper::changeAppLang("fr");
        QCOMPARE(CacheHelper::getAppLang(), QString("en"));
    }

    void typedReads() {
        test::StoreFixture store;
        CacheHelper::setData(CacheKeys::showOnlyImage.str(), StoredValue(true));
        QCOMPARE(CacheHelper::getData("showOnlyImage"), std::optional<StoredValue>(StoredValue(true)));
        QCOMPARE(CacheHelper::getFlag(CacheKeys::showOnlyImage, false), true);

        // A text under a flag key, a flag under a text key: the typed read fails.
        CacheHelper::setData(CacheKeys::showOnlyImage.str(), StoredValue(QStringLiteral("true")));
        // The text "true" is not converted to a flag. The fallback is not used either: it answers
        // for a missing value, not for one of the wrong type.
        QVERIFY_THROWS_EXCEPTION(StoreTypeError, CacheHelper::getFlag(CacheKeys::showOnlyImage, false));
        CacheHelper::setData(CacheKeys::prefsLangKey.str(), StoredValue(true));
        QVERIFY_THROWS_EXCEPTION(StoreTypeError, CacheHelper::getAppLang());

        // Numbers: integer and real both read as a number; a list does not.
        CacheHelper::setData(CacheKeys::offlineNo.str(), StoredValue(qint64(7)));
        // The integer 7 comes back as the double 7.0. The stored numbers differ from the fallback
        // 1, so a read that missed them would show.
        QCOMPARE(CacheHelper::getNumber(CacheKeys::offlineNo, 1), 7.0);
        CacheHelper::setData(CacheKeys::offlineNo.str(), StoredValue(7.5));
        QCOMPARE(CacheHelper::getNumber(CacheKeys::offlineNo, 1), 7.5);
        // Even a list whose single entry looks like a number is refused.
        CacheHelper::setData(CacheKeys::offlineNo.str(), StoredValue(QStringList{"1"}));
        QVERIFY_THROWS_EXCEPTION(StoreTypeError, CacheHelper::getNumber(CacheKeys::offlineNo, 1));

        // Appending to a key that holds a scalar fails and changes nothing.
        CacheHelper::setData(CacheKeys::cachedProductListKey.str(), StoredValue(QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(StoreTypeError, store.prefs().append("cachedProductListKey", "{}"));
        QCOMPARE(CacheHelper::getData("cachedProductListKey"), std::optional<StoredValue>(StoredValue(QString("x"))));
    }

    void setDataWithUnsupportedTypeStoresNothing() {
        test::StoreFixture store;
        test::LogCapture log;
        // A QPoint has no stored form. setData does not throw for it: it logs a line and leaves
        // the key missing, so a caller sees the failure only in the log.
        CacheHelper::setData("someKey", QVariant(QPoint(1, 2)));
        QVERIFY(!CacheHelper::getData("someKey"));
        QVERIFY(log.contains("CacheHelper: There's No Type Matched!"));
        // The same key then takes a double, so the refused call left nothing behind that would
        // block it.
        CacheHelper::setData("someKey", QVariant(3.25));
        QCOMPARE(CacheHelper::getData("someKey"), std::optional<StoredValue>(StoredValue(3.25)));
    }

    void listOrderAndRemoval() {
        test::StoreFixture store;
        const QString key = CacheKeys::cachedInvoiceListKey.str();
        // Each append goes to the end, giving the positions A 0, B 1, C 2. The comparison below is
        // on the stored text, so the parsed JSON must be written back in the same compact form.
        for (const char *entry : {R"({"n":"A"})", R"({"n":"B"})", R"({"n":"C"})"})
            CacheHelper::appendJson(CacheKeys::cachedInvoiceListKey, Json::parse(entry), "Invoice cached: ");
        QCOMPARE(store.prefs().list(key), (QStringList{R"({"n":"A"})", R"({"n":"B"})", R"({"n":"C"})"}));

        // With three entries the valid positions are 0 to 2, so 3 is the first one past the end. A
        // position that names no entry gives false and changes nothing.
        QVERIFY(!CacheHelper::removeListEntry(CacheKeys::cachedInvoiceListKey, 3));        // outside
        QVERIFY(!CacheHelper::removeListEntry(CacheKeys::cachedInvoiceListKey, -1));       // outside
        QVERIFY(!CacheHelper::removeListEntry(CacheKeys::cachedPendingInvoiceListKey, 0)); // no list
        QVERIFY(CacheHelper::removeListEntry(CacheKeys::cachedInvoiceListKey, 1));         // B, by position
        QCOMPARE(store.prefs().list(key), (QStringList{R"({"n":"A"})", R"({"n":"C"})"}));
        CacheHelper::appendJson(CacheKeys::cachedInvoiceListKey, Json::parse(R"({"n":"D"})"), "Invoice cached: ");
        // Positions close up after a removal: without B, C moved to 1 and D was added at 2, so
        // removing 0 leaves C, D. A position remembered from before a removal can therefore name
        // another entry.
        QVERIFY(CacheHelper::removeListEntry(CacheKeys::cachedInvoiceListKey, 0)); // A
        QCOMPARE(store.prefs().list(key), (QStringList{R"({"n":"C"})", R"({"n":"D"})"}));
    }

    // Each entry keeps the key the store gave it while it is stored, and a
    // key is never given again under its list: not after the newest entry
    // left, not after the store was opened again, and not in a store whose
    // entries were written before the store kept its counters.
    void entryKeysAreTheirsAlone() {
        QTemporaryDir dir;
        // The file outlives each LocalStore below: every block closes its store before the next
        // one opens the same path.
        const QString path = dir.filePath("prefs.sqlite");
        const QString list = QStringLiteral("cachedInvoiceListKey");
        // Declared outside the blocks because the reopened store is checked against keys the first
        // one gave.
        qint64 a = 0, b = 0, c = 0;
        {
            LocalStore store(path);
            a = store.append(list, "A");
            b = store.append(list, "B");
            QVERIFY(a != b);
            QCOMPARE(store.entries(list), (std::vector<LocalStore::ListEntry>{{a, "A"}, {b, "B"}}));
            // Removal by key tells whether the entry was there: true the first time, false once it
            // is gone.
            QVERIFY(store.removeSeq(list, b));
            QVERIFY(!store.removeSeq(list, b));
            QCOMPARE(store.entryWithSeq(list, b), std::optional<QString>());
            c = store.append(list, "C");
            // B was the newest entry when it left. A key worked out as the highest one remaining
            // plus one would be b again, so the store needs a counter that outlives its entries.
            QVERIFY(c != b);
            QCOMPARE(store.entryWithSeq(list, a), std::optional<QString>("A"));
        }
        {
            LocalStore reopened(path);
            // The same case across a reopening: with C gone only A remains, so the next key cannot
            // be derived from the entries and has to come from what the file kept.
            QVERIFY(reopened.removeSeq(list, c));
            const qint64 d = reopened.append(list, "D");
            QVERIFY(d != b && d != c);
            QCOMPARE(reopened.list(list), (QStringList{"A", "D"}));
            // The data clean-up keeps the queue and its counter.
            reopened.clearExcept({list});
            QVERIFY(reopened.append(list, "E") > d);
        }
        // Entries written by a store without counters: the next key is above
        // them all.
        {
            LocalStore store(path);
            // setValue puts three entries in place before the first append under this key. A
            // counter that simply started at 1 would fail the check below.
            store.setValue(QStringLiteral("older"), StoredValue(QStringList{"x", "y", "z"}));
            const qint64 next = store.append(QStringLiteral("older"), "w");
            QVERIFY(next > 3);
        }
    }

    void interleavedAppendsKeepTheirOrderPerKey() {
        test::StoreFixture store;
        for (int i = 0; i < 50; ++i) {
            // Key a gets 0 to 49 and loses its first entry at i = 0, 7, ... 49. Those eight
            // removals take 0 to 7 and leave 8 to 49.
            store.prefs().append("a", QString::number(i));
            if (i % 3 == 0)
                store.prefs().append("b", QString::number(i));
            if (i % 7 == 0)
                store.prefs().removeAt("a", 0);
        }
        QStringList a = store.prefs().list("a");
        QStringList expected;
        QList<int> model;
        for (int i = 0; i < 50; ++i) {
            model << i;
            if (i % 7 == 0)
                model.removeFirst();
        }
        for (int v : model)
            expected << QString::number(v);
        QCOMPARE(a, expected);
        // The multiples of 3 from 0 to 48 are 17 numbers; the removals under a must not touch
        // them.
        QCOMPARE(store.prefs().listSize("b"), 17);
    }

    void badCachedEntryFailsTheRead() {
        test::StoreFixture store;
        store.prefs().append("cachedCategoryListKey", R"({"CategoryID":1})");
        // A good entry stands before this one, yet the whole read throws: the list is not returned
        // with the bad entry left out.
        store.prefs().append("cachedCategoryListKey", "not json");
        QVERIFY_THROWS_EXCEPTION(DecodeError, CacheHelper::readJsonList(CacheKeys::cachedCategoryListKey));
        store.prefs().removeAt("cachedCategoryListKey", 1);
        // This is valid JSON, but an array and not an object, and it is refused in the same way.
        store.prefs().append("cachedCategoryListKey", "[1,2]");
        QVERIFY_THROWS_EXCEPTION(DecodeError, CacheHelper::readJsonList(CacheKeys::cachedCategoryListKey));
    }

    void clearDataKeepsQueuesPrinterChoicesAndCredentials() {
        test::StoreFixture store;
        CacheHelper::changeAppLang("ar");
        CacheHelper::setData(CacheKeys::showOnlyImage.str(), StoredValue(true));
        // Stored as false because the check below gives true as its fallback: a kept choice and a
        // cleared one then give different answers. The offline number works likewise, 42 against
        // 1.
        CacheHelper::setData(CacheKeys::printKitchenInvoice.str(), StoredValue(false));
        CacheHelper::setLoadingSyncPending(true);
        CacheHelper::setData(CacheKeys::offlineNo.str(), StoredValue(qint64(42)));
        CacheHelper::appendJson(CacheKeys::cachedProductListKey, Json::parse(R"({"ProductID":1})"), "product cached: ");
        CacheHelper::appendJson(CacheKeys::cachedInvoiceListKey, Json::parse(R"({"OfflineNO":"1"})"), "");
        CacheHelper::appendJson(CacheKeys::cachedPendingInvoiceListKey, Json::parse(R"({"OfflineNO":"2"})"), "");
        CacheHelper::appendJson(CacheKeys::inFlightInvoiceListKey, Json::parse(R"({"OfflineNO":"3"})"), "");
        QCoro::waitFor(CacheHelper::setSecuredString("tokenKey", "secret-token"));
        QCoro::waitFor(CacheHelper::setSecuredString("expireDateKey", "Mon, 15 Dec 2025 09:30:00 GMT"));
        QCoro::waitFor(CacheHelper::setSecuredString("posDataKey", "{}"));

        CacheHelper::clearData();

        QCOMPARE(CacheHelper::getAppLang(), QString("en"));
        QCOMPARE(CacheHelper::getFlag(CacheKeys::showOnlyImage, false), false);
        // The kitchen ticket choice is a printer choice: the terminal's, kept.
        QCOMPARE(CacheHelper::getFlag(CacheKeys::printKitchenInvoice, true), false);
        QCOMPARE(CacheHelper::getLoadingSyncPending(), false);
        QVERIFY(CacheHelper::readJsonList(CacheKeys::cachedProductListKey).empty());
        // Sales the backend has not accepted yet survive, and so does the
        // remembered sign-in.
        QCOMPARE(CacheHelper::readJsonList(CacheKeys::cachedInvoiceListKey).size(), size_t(1));
        QCOMPARE(CacheHelper::readJsonList(CacheKeys::cachedPendingInvoiceListKey).size(), size_t(1));
        // A logout while a sale is being posted must not lose it either.
        QCOMPARE(CacheHelper::readJsonList(CacheKeys::inFlightInvoiceListKey).size(), size_t(1));
        QCOMPARE(CacheHelper::getNumber(CacheKeys::offlineNo, 1), 42.0);
        QCOMPARE(QCoro::waitFor(CacheHelper::getSecuredString("tokenKey")), std::optional<QString>("secret-token"));
        QVERIFY(QCoro::waitFor(CacheHelper::getSecuredString("expireDateKey")).has_value());
        QVERIFY(QCoro::waitFor(CacheHelper::getSecuredString("posDataKey")).has_value());
    }

    void valuesSurviveReopening() {
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.sqlite");
        {
            LocalStore store(path);
            store.setValue("prefsLangKey", StoredValue(QStringLiteral("ar")));
            store.append("cachedInvoiceListKey", "one");
            store.append("cachedInvoiceListKey", "two");
        }
        // The first store is out of scope by now, so what is read here comes from the file and not
        // from its memory.
        LocalStore reopened(path);
        QCOMPARE(reopened.value("prefsLangKey"), std::optional<StoredValue>(StoredValue(QString("ar"))));
        QCOMPARE(reopened.list("cachedInvoiceListKey"), (QStringList{"one", "two"}));
    }

    void unopenableStoreFailsClearly() {
        QTemporaryDir dir;
        QFile notADatabase(dir.filePath("prefs.sqlite"));
        QVERIFY(notADatabase.open(QIODevice::WriteOnly));
        // These bytes do not begin with SQLite's file header. An empty file would not do here,
        // since SQLite takes one as a new database.
        notADatabase.write(QByteArray(4096, 'x'));
        notADatabase.close();
        // The constructor itself throws, so no LocalStore object ever exists for a file it cannot
        // use.
        QVERIFY_THROWS_EXCEPTION(StoreError, LocalStore(dir.filePath("prefs.sqlite")));
    }

    void secureValuesAreNeverLogged() {
        test::StoreFixture store;
        test::LogCapture log;
        QCoro::waitFor(CacheHelper::setSecuredString("tokenKey", "TOP-SECRET-VALUE"));
        QCOMPARE(QCoro::waitFor(CacheHelper::getSecuredString("tokenKey")), std::optional<QString>("TOP-SECRET-VALUE"));
        // The key's name shows that these calls were logged and captured; without it, the missing
        // value on the next line would prove nothing.
        QVERIFY(log.contains("tokenKey"));
        QVERIFY(!log.contains("TOP-SECRET-VALUE"));
    }
};

QTEST_GUILESS_MAIN(TestLocalStore)
#include "test_local_store.moc"
