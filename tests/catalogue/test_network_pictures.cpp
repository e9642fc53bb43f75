// SPDX-License-Identifier: Apache-2.0
// Network pictures: loaded from the sandbox with progress, kept in the disk
// cache for the next run (also with the backend gone), the logo for
// addresses that fail, and queued downloads given back when their cards
// leave the screen.

#include "core/helpers/network_image_loader.h"
#include "core/shared/widgets/network_image_progress.h"
#include "core/shared/widgets/network_picture.h"
#include "core/utils/process_wide.h"
#include "support/sandbox_process.h"

#include <QNetworkDiskCache>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace tolvi;
using Status = NetworkImageLoader::Status;

// Runs a real loader against a sandbox server process, with a temporary cache directory for each
// loading test so that no picture carries over from another. The tests share one sandbox, except
// the disk cache test, which needs its server to stop halfway and so starts its own. Tests with a
// view put their local loader in place of the process-wide one.
class TestNetworkPictures : public QObject {
    Q_OBJECT

    std::unique_ptr<test::SandboxProcess> m_sandbox; // for the tests that keep it running

private Q_SLOTS:
    void initTestCase() {
        m_sandbox = std::make_unique<test::SandboxProcess>();
        QVERIFY2(m_sandbox->isRunning(), qPrintable(m_sandbox->errorString()));
    }
    // Qt Test calls this before each test function and again for each data row; if the reset
    // fails, that test's body is skipped.
    void init() { QVERIFY(m_sandbox->reset()); }
    void cleanupTestCase() { m_sandbox.reset(); }

    void addresses_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("usable");
        QTest::newRow("http") << "http://127.0.0.1:5080/images/p101.png" << true;
        QTest::newRow("https with spaces around") << "  https://cdn.example.test/a.jpg " << true;
        QTest::newRow("file") << "file:///tmp/a.png" << true;
        QTest::newRow("relative") << "images/p101.png" << false;
        QTest::newRow("empty") << "" << false;
        // Parses with a valid scheme and a path but an empty host, so checking the scheme alone
        // would let it through.
        QTest::newRow("no host") << "http:///a.png" << false;
        QTest::newRow("other scheme") << "ftp://example.test/a.png" << false;
    }
    void addresses() {
        QFETCH(QString, text);
        QFETCH(bool, usable);
        // An empty URL is the answer for unusable text.
        QCOMPARE(!NetworkImageLoader::pictureUrl(text).isEmpty(), usable);
    }

    void loadsOnceThenFromTheDiskCache() {
        // Declared outside the inner block because both loaders need the same directory, which is
        // deleted with this object.
        QTemporaryDir cache;
        QUrl url;
        {
            test::SandboxProcess sandbox;
            QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
            url = sandbox.url(QStringLiteral("images/p101.png"));
            NetworkImageLoader loader(cache.path());
            QSignalSpy updates(&loader, &NetworkImageLoader::updated);
            // The request returns at once with Queued; the download moves on while QTRY_COMPARE
            // runs the event loop.
            QCOMPARE(loader.request(url).status, Status::Queued);
            QTRY_COMPARE(loader.peek(url).status, Status::Ready);
            QCOMPARE(loader.peek(url).image.size(), QSize(320, 240));
            QVERIFY(!updates.isEmpty());
            QCOMPARE(updates.last().at(0).toUrl(), url);
            QCOMPARE(loader.loadedFromNetwork(), 1);
            // Asked again: from memory, nothing new.
            QCOMPARE(loader.request(url).status, Status::Ready);
            QCOMPARE(loader.loadedFromNetwork(), 1);
            QVERIFY(loader.diskCache()->cacheSize() > 0);
        } // the sandbox stops here

        // A later run, the backend gone: the picture comes from the disk.
        NetworkImageLoader offline(cache.path());
        // This loader has nothing in memory, and the server behind the URL has stopped, so only
        // the shared directory can supply the picture.
        offline.request(url);
        QTRY_COMPARE(offline.peek(url).status, Status::Ready);
        QCOMPARE(offline.loadedFromCache(), 1);
        QCOMPARE(offline.peek(url).image.size(), QSize(320, 240));
    }

    void failingAddressesShowTheLogo_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("missing picture") << "images/nothing.png";
        QTest::newRow("not a picture") << "api/Category/GetAllCategories";
    }
    void failingAddressesShowTheLogo() {
        QFETCH(QString, target);
        test::SandboxProcess &sandbox = *m_sandbox;
        QTemporaryDir cache;
        NetworkImageLoader loader(cache.path());
        // Destruction runs in reverse order: the view goes first, then the override, then the
        // loader they both use.
        ProcessWide<NetworkImageLoader>::Override loaderInPlace(&loader);
        NetworkImageView view;
        view.resize(200, 150);
        view.setUrl(sandbox.url(target));
        view.show();
        QTRY_COMPARE(view.status(), Status::Failed);
        QVERIFY(!view.progress()->isVisible());
        // The logo over the light background fills the view, not a blank.
        const QImage shot = view.grab().toImage();
        // Pixel (2, 2) lies near the corner, where the background shows.
        QCOMPARE(shot.pixelColor(2, 2), QColor(0xF5, 0xF5, 0xF5));
    }

    void progressWhileLoading() {
        test::SandboxProcess &sandbox = *m_sandbox;
        // The delay must be set before the view asks for its picture; it keeps the loading state
        // up long enough for the polling check below to see the progress widget.
        QVERIFY(sandbox.addFault(Json{{"action", "none"}, {"delay_ms", 400}, {"path", "images/"}}));
        QTemporaryDir cache;
        NetworkImageLoader loader(cache.path());
        ProcessWide<NetworkImageLoader>::Override loaderInPlace(&loader);
        NetworkImageView view;
        view.resize(200, 150);
        view.setUrl(sandbox.url(QStringLiteral("images/p102.png")));
        view.show();
        QTRY_VERIFY(view.progress()->isVisible());
        QTRY_COMPARE(view.status(), Status::Ready);
        QVERIFY(!view.progress()->isVisible());
    }

    // Downloads waiting for their turn are given back when their cards leave
    // the screen; the most recent request goes first.
    void queuedRequestsCanBeDropped() {
        test::SandboxProcess &sandbox = *m_sandbox;
        QTemporaryDir cache;
        NetworkImageLoader loader(cache.path());
        // With a single slot, two of the three requests have to wait, which makes the order
        // visible.
        loader.setMaxRunning(1);
        const QUrl a = sandbox.url(QStringLiteral("images/p101.png"));
        const QUrl b = sandbox.url(QStringLiteral("images/p102.png"));
        const QUrl c = sandbox.url(QStringLiteral("images/p103.png"));
        loader.request(a);
        loader.request(b);
        loader.request(c);
        // Requests start only once the event loop runs. Had a started inside request(), it would
        // hold the only slot and c could not be Loading here.
        QTRY_COMPARE(loader.runningCount(), 1);
        QCOMPARE(loader.peek(c).status, Status::Loading); // newest first
        // c holds the slot, so a is still waiting and can be dropped at once, while b keeps its
        // place.
        loader.dropQueued({a});
        QCOMPARE(loader.peek(a).status, Status::None);
        QTRY_COMPARE(loader.peek(b).status, Status::Ready);
        QCOMPARE(loader.peek(a).status, Status::None);
        // No waiting is needed: b could start only after c had freed the slot, so b being Ready
        // means c is finished too.
        QCOMPARE(loader.peek(c).status, Status::Ready);
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestNetworkPictures)
#include "test_network_pictures.moc"
