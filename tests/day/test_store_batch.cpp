// SPDX-License-Identifier: Apache-2.0
// The store's batches, which the day's records rely on: several operations
// kept all or none (a throw, a full disk), a batch inside a batch undone on
// its own, readers told that a rolled-back batch changed what they follow;
// an entry rewritten in place; the newest entries read first, as far back
// as asked.

#include "core/helpers/store/local_store.h"

#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

using namespace tolvi;

namespace {
const QString kList = QStringLiteral("list");
const QString kCounter = QStringLiteral("counter");
} // namespace

class TestStoreBatch : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<LocalStore> m_store;

private slots:
    void init() {
        m_store.reset();
        QFile::remove(m_dir.filePath(QStringLiteral("s.sqlite")));
        m_store = std::make_unique<LocalStore>(m_dir.filePath(QStringLiteral("s.sqlite")));
        m_store->append(kList, QStringLiteral("before"));
        m_store->setValue(kCounter, StoredValue(qint64(1)));
    }

    void allOrNone_data() {
        QTest::addColumn<int>("throwAfter"); // operations done before the throw; -1: none thrown
        QTest::newRow("kept") << -1;
        QTest::newRow("thrown at once") << 0;
        QTest::newRow("thrown after an append") << 1;
        QTest::newRow("thrown after every operation") << 3;
    }
    void allOrNone() {
        QFETCH(int, throwAfter);
        const quint64 versionBefore = m_store->version(kList);
        bool thrown = false;
        try {
            m_store->batch([&] {
                int done = 0;
                const auto step = [&] {
                    if (++done == throwAfter)
                        throw std::runtime_error("stop");
                };
                if (throwAfter == 0)
                    throw std::runtime_error("stop");
                m_store->append(kList, QStringLiteral("a"));
                step();
                m_store->setValue(kCounter, StoredValue(qint64(2)));
                step();
                m_store->removeAt(kList, 0);
                step();
            });
        } catch (const std::runtime_error &) {
            thrown = true;
        }
        QCOMPARE(thrown, throwAfter >= 0);
        if (thrown) {
            QCOMPARE(m_store->list(kList), QStringList{QStringLiteral("before")});
            QCOMPARE(m_store->value(kCounter), std::optional<StoredValue>(qint64(1)));
            QVERIFY(m_store->version(kList) != versionBefore); // readers rebuild what they keep
        } else {
            QCOMPARE(m_store->list(kList), QStringList{QStringLiteral("a")});
            QCOMPARE(m_store->value(kCounter), std::optional<StoredValue>(qint64(2)));
        }
        // The store works as before after either.
        m_store->append(kList, QStringLiteral("after"));
        QCOMPARE(m_store->list(kList).last(), QStringLiteral("after"));
    }

    // A batch inside a batch that fails is undone alone when the outer one
    // goes on; the outer one keeps the rest.
    void innerBatchUndoneAlone() {
        m_store->batch([&] {
            m_store->append(kList, QStringLiteral("outer"));
            try {
                m_store->batch([&] {
                    m_store->append(kList, QStringLiteral("inner"));
                    throw std::runtime_error("inner fails");
                });
            } catch (const std::runtime_error &) {
            }
            m_store->setValue(kCounter, StoredValue(qint64(5)));
        });
        QCOMPARE(m_store->list(kList), (QStringList{QStringLiteral("before"), QStringLiteral("outer")}));
        QCOMPARE(m_store->value(kCounter), std::optional<StoredValue>(qint64(5)));
    }

    // A batch that does not fit keeps nothing and says so; once there is
    // room the same batch is kept.
    void fullDiskKeepsNothing() {
        QVERIFY(m_store->compact());
        m_store->limitPages(m_store->sizeOnDisk().database / 4096);
        const QString big(20000, QLatin1Char('x'));
        const auto write = [&] {
            m_store->batch([&] {
                m_store->setValue(kCounter, StoredValue(qint64(9)));
                m_store->append(kList, big);
            });
        };
        QVERIFY_THROWS_EXCEPTION(StoreFullError, write());
        QCOMPARE(m_store->value(kCounter), std::optional<StoredValue>(qint64(1)));
        QCOMPARE(m_store->listSize(kList), 1);
        m_store->limitPages(0);
        write();
        QCOMPARE(m_store->value(kCounter), std::optional<StoredValue>(qint64(9)));
        QCOMPARE(m_store->listSize(kList), 2);
    }

    void replacedInPlace() {
        const qint64 second = m_store->append(kList, QStringLiteral("two"));
        m_store->append(kList, QStringLiteral("three"));
        QVERIFY(m_store->replaceSeq(kList, second, QStringLiteral("TWO")));
        QCOMPARE(m_store->list(kList),
                 (QStringList{QStringLiteral("before"), QStringLiteral("TWO"), QStringLiteral("three")}));
        QCOMPARE(m_store->entryWithSeq(kList, second), std::optional<QString>(QStringLiteral("TWO")));
        QVERIFY(!m_store->replaceSeq(kList, second + 100, QStringLiteral("none")));
    }

    void newestFirstAsFarAsAsked_data() {
        QTest::addColumn<int>("wanted");
        QTest::newRow("one") << 1;
        QTest::newRow("three") << 3;
        QTest::newRow("all and more") << 10;
    }
    void newestFirstAsFarAsAsked() {
        QFETCH(int, wanted);
        for (int i = 1; i <= 4; ++i)
            m_store->append(kList, QString::number(i));
        QStringList seen;
        m_store->visitNewestFirst(kList, [&](const LocalStore::ListEntry &e) {
            seen << e.value;
            return seen.size() < wanted;
        });
        const QStringList all{QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1"),
                              QStringLiteral("before")};
        QCOMPARE(seen, all.mid(0, std::min<qsizetype>(wanted, all.size())));
    }

    // The stored texts oldest first, as far as asked, byte for byte (Arabic
    // included); and the entries holding a text, found by the store, with
    // no text given special meaning (SQL's % and _ are plain letters here).
    void storedTextsAndSearch() {
        const QString arabic = QStringLiteral("شاورما \"inFlight\"");
        m_store->append(kList, arabic);
        const qint64 percent = m_store->append(kList, QStringLiteral("50% off_today"));
        m_store->append(kList, QStringLiteral("plain"));
        QStringList seen;
        m_store->visitStored(kList, [&](qint64, QByteArrayView utf8) {
            seen << QString::fromUtf8(utf8);
            return seen.size() < 3;
        });
        QCOMPARE(seen, (QStringList{QStringLiteral("before"), arabic, QStringLiteral("50% off_today")}));

        const auto texts = [](const std::vector<LocalStore::ListEntry> &entries) {
            QStringList out;
            for (const LocalStore::ListEntry &e : entries)
                out << e.value;
            return out;
        };
        QCOMPARE(texts(m_store->entriesContaining(kList, QStringLiteral("\"inFlight\""))), QStringList{arabic});
        QCOMPARE(m_store->entriesContaining(kList, QStringLiteral("% off_")).size(), size_t(1));
        QCOMPARE(m_store->entriesContaining(kList, QStringLiteral("% off_")).front().seq, percent);
        QVERIFY(m_store->entriesContaining(kList, QStringLiteral("%")).size() == 1);
        QVERIFY(m_store->entriesContaining(kList, QStringLiteral("_")).size() == 1);
        QVERIFY(m_store->entriesContaining(kList, QStringLiteral("nowhere")).empty());
        QVERIFY(m_store->entriesContaining(QStringLiteral("no such list"), QStringLiteral("x")).empty());
    }
};

QTEST_GUILESS_MAIN(TestStoreBatch)
#include "test_store_batch.moc"
