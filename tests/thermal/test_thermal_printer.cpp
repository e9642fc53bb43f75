// SPDX-License-Identifier: Apache-2.0
// Printing to a receipt printer over each transport, against the virtual
// printer (a separate process speaking ESC/POS over TCP): the pages it writes
// hold exactly the raster that was sent, the kitchen ticket comes after its
// own cut, and each fault (no paper, a printer too slow to answer, a
// connection dropped in the middle of the job) ends in a failure with a clear
// message while printing again afterwards succeeds.

#include "core/printing/thermal/thermal_printer.h"
#include "support/await_task.h"
#include "thermal/virtual_printer_process.h"

#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tolvi;
using namespace tolvi::test;
using namespace std::chrono_literals;
using Status = ThermalOutcome::Status;

Q_DECLARE_METATYPE(ThermalOutcome::Status)

namespace {

// Short limits keep the fault cases quick; the program's are a few seconds.
constexpr ThermalTimeouts testTimeouts{2000ms, 1500ms, 2000ms};

QImage picture(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    p.drawRect(0, 0, width - 1, height - 1);
    for (int y = 10; y < height - 10; y += 14)
        p.fillRect(5 + (y * seed) % (width / 2), y, width / 3, 6, Qt::black);
    return image;
}

// Whether the page starts with exactly this raster and is white below it.
QString comparePage(const QImage &page, const escpos::Raster &raster) {
    if (page.isNull())
        return QStringLiteral("no page");
    if (page.width() != raster.widthDots)
        return QStringLiteral("page %1 dots wide, raster %2").arg(page.width()).arg(raster.widthDots);
    if (page.height() < raster.height)
        return QStringLiteral("page %1 rows, raster %2").arg(page.height()).arg(raster.height);
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const bool black = qGray(page.pixel(x, y)) < 128;
            if (black != raster.dot(x, y))
                return QStringLiteral("dot %1,%2 differs").arg(x).arg(y);
        }
    return {};
}

// The Bluetooth seam: any stream in place of the RFCOMM socket, here a TCP
// connection to the virtual printer.
BluetoothOpener streamTo(quint16 port) {
    return [port](QString, std::chrono::milliseconds timeout) -> QCoro::Task<OpenedDevice> {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, port);
        if (!socket->waitForConnected(int(timeout.count())))
            co_return OpenedDevice{nullptr, socket->errorString()};
        co_return OpenedDevice{std::move(socket), QString()};
    };
}

} // namespace

class TestThermalPrinter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The pages hold the raster sent, at the roll's width; the kitchen ticket
    // is a page of its own after the receipt's cut.
    void roundTrip_data() {
        QTest::addColumn<int>("dots");
        QTest::addColumn<bool>("kitchen");
        QTest::addColumn<bool>("bluetooth");
        QTest::newRow("58 mm, receipt alone") << escpos::dots58mm << false << false;
        QTest::newRow("80 mm, receipt and kitchen ticket") << escpos::dots80mm << true << false;
        QTest::newRow("58 mm over the Bluetooth seam") << escpos::dots58mm << true << true;
    }
    void roundTrip() {
        QFETCH(int, dots);
        QFETCH(bool, kitchen);
        QFETCH(bool, bluetooth);
        VirtualPrinterProcess vp;
        QVERIFY2(vp.isRunning(), qPrintable(vp.errorString()));
        const QImage receipt = picture(340, 700, 3);
        const QImage ticket = picture(340, 240, 7);
        ThermalTarget target{ThermalTarget::Transport::Network, vp.address(), dots};
        BluetoothOpener opener;
        if (bluetooth) {
            target = {ThermalTarget::Transport::Bluetooth, QStringLiteral("00:11:22:33:44:55"), dots};
            opener = streamTo(vp.port());
        }
        ThermalPrinter printer(target, testTimeouts, opener);
        const ThermalOutcome out =
            awaitTask(printer.print(receipt, kitchen ? std::optional<QImage>(ticket) : std::nullopt));
        QVERIFY2(out.ok(), qPrintable(out.message));
        // The printer answered the closing status request after the last
        // cut, so every page is written by now.
        QCOMPARE(vp.pages().size(), kitchen ? 2 : 1);
        QCOMPARE(comparePage(vp.page(0), escpos::rasterize(receipt, dots)), QString());
        if (kitchen)
            QCOMPARE(comparePage(vp.page(1), escpos::rasterize(ticket, dots)), QString());
    }

    // Each fault hits the first connection only: the first print fails with
    // its message within the limits, the second prints.
    void faultThenRetry_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<Status>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("no paper") << "no-paper" << Status::NoPaper << "is out of paper";
        QTest::newRow("slow past the time-out") << "slow" << Status::NoAnswer << "does not answer";
        QTest::newRow("drop mid-job") << "drop" << Status::Dropped << "dropped the connection while printing";
    }
    void faultThenRetry() {
        QFETCH(QString, fault);
        QFETCH(Status, status);
        QFETCH(QString, message);
        VirtualPrinterProcess vp(
            {QStringLiteral("--fault"), fault, QStringLiteral("--slow-ms"), QStringLiteral("60000")});
        QVERIFY2(vp.isRunning(), qPrintable(vp.errorString()));
        ThermalPrinter printer({ThermalTarget::Transport::Network, vp.address(), escpos::dots80mm}, testTimeouts);
        const QImage receipt = picture(340, 900, 5);
        const QImage ticket = picture(340, 200, 9);

        const ThermalOutcome failed = awaitTask(printer.print(receipt, ticket));
        QCOMPARE(failed.status, status);
        QVERIFY2(failed.message.contains(message), qPrintable(failed.message));
        QVERIFY2(failed.message.contains(vp.address()), qPrintable(failed.message));
        QCOMPARE(vp.pages().size(), 0);

        const ThermalOutcome retried = awaitTask(printer.print(receipt, ticket));
        QVERIFY2(retried.ok(), qPrintable(retried.message));
        QCOMPARE(vp.pages().size(), 2);
        QCOMPARE(comparePage(vp.page(0), escpos::rasterize(receipt, escpos::dots80mm)), QString());
    }

    // Printers that cannot be reached end at once or within the connect limit.
    void unreachable_data() {
        QTest::addColumn<int>("transport");
        QTest::addColumn<QString>("address");
        QTest::addColumn<Status>("status");
        QTest::newRow("closed port") << int(ThermalTarget::Transport::Network) << "closed" << Status::Unreachable;
        QTest::newRow("not host:port") << int(ThermalTarget::Transport::Network) << "host:99999" << Status::Unreachable;
        QTest::newRow("no address") << int(ThermalTarget::Transport::Network) << "" << Status::NotConfigured;
        QTest::newRow("missing device file")
            << int(ThermalTarget::Transport::DeviceFile) << "/nonexistent/lp0" << Status::Unreachable;
        QTest::newRow("Bluetooth address that is not one")
            << int(ThermalTarget::Transport::Bluetooth) << "printer" << Status::Unreachable;
    }
    void unreachable() {
        QFETCH(int, transport);
        QFETCH(QString, address);
        QFETCH(Status, status);
        if (address == QLatin1String("closed")) {
            // A port nobody listens on: take a free one and let it go.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            address = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
            probe.close();
        }
        ThermalPrinter printer({ThermalTarget::Transport(transport), address, escpos::dots58mm}, testTimeouts);
        const ThermalOutcome out = awaitTask(printer.print(picture(100, 100, 1)));
        QCOMPARE(out.status, status);
        QVERIFY(!out.message.isEmpty());
    }

    // A device file receives exactly the job's bytes; a line printer that
    // takes nothing (a pipe nobody reads) fails after the stall limit instead
    // of freezing the program.
    void deviceFile() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("lp0"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QImage receipt = picture(300, 400, 2);
        ThermalPrinter printer({ThermalTarget::Transport::DeviceFile, file, escpos::dots58mm}, testTimeouts);
        const ThermalOutcome out = awaitTask(printer.print(receipt));
        QVERIFY2(out.ok(), qPrintable(out.message));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), escpos::receiptJob(receipt, std::nullopt, escpos::dots58mm));

        const QString fifo = dir.filePath(QStringLiteral("stuck"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        ThermalPrinter nobody({ThermalTarget::Transport::DeviceFile, fifo, escpos::dots58mm}, testTimeouts);
        QCOMPARE(awaitTask(nobody.print(receipt)).status, Status::Unreachable);

        // Opened but never read: the pipe fills up.
        const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(reader >= 0);
        auto closeReader = qScopeGuard([reader] { ::close(reader); });
        ThermalPrinter stuck({ThermalTarget::Transport::DeviceFile, fifo, escpos::dots80mm}, testTimeouts);
        const ThermalOutcome stalled = awaitTask(stuck.print(picture(340, 3000, 4)));
        QCOMPARE(stalled.status, Status::Stalled);
        QVERIFY2(stalled.message.contains(QStringLiteral("stopped taking data")), qPrintable(stalled.message));
    }
};

QTEST_GUILESS_MAIN(TestThermalPrinter)
#include "test_thermal_printer.moc"
