// SPDX-License-Identifier: Apache-2.0
// The receipt screen's "Print" on a clock moved by hand: the capture at 3 s,
// the 2 s wait when no picture exists yet and its outcome, the roll page
// each screen hands to the print service (its margin), and the
// notifications of each screen when the print fails.

#include "core/helpers/app_vars.h"
#include "core/printing/roll_pdf.h"
#include "core/shared/widgets/custom_btn.h"
#include "fake_print_service.h"
#include "features/invoice_details/presentation/pages/offline_invoice_details_view.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "generated/s.h"
#include "support/fake_navigator.h"
#include "support/manual_clock.h"
#include "support/offline_sale.h"
#include "support/receipt_terminal.h"
#include "support/test_support.h"

#include <QPushButton>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;
using Kind = OfflineInvoiceDetailsView::Kind;

namespace {

// The date text puts the month first, so "05-03-2024" and the ISO saleTime name the same day, 3
// May 2024. Each call builds a new entity.
std::shared_ptr<const OfflineInvoiceEntity> sale() {
    auto invoice = std::make_shared<OfflineInvoiceEntity>();
    invoice->products = {offlineLine(QStringLiteral("Tea"), 10.0, 2)};
    invoice->paymentMethod = QStringLiteral("Cash");
    invoice->date = QStringLiteral("05-03-2024");
    invoice->saleTime = DateTime::parse(QStringLiteral("2024-05-03T14:05:09"));
    return invoice;
}

// The button is looked up by its object name, so renaming it breaks these tests. QVERIFY inside a
// helper returns from the helper alone: a missing button is recorded as a failure, but the calling
// test still runs on to its next check.
void pressPrint(OfflineInvoiceDetailsView &view) {
    auto *print = view.findChild<CustomBtn *>(QStringLiteral("receiptPrint"));
    QVERIFY(print);
    print->button()->click();
}

} // namespace

class TestReceiptPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<StoreFixture> m_store;

private Q_SLOTS:
    // Qt Test runs this before each data row as well as each plain test, so no row starts with the
    // store or terminal data of the one before. The AppVars are process-wide state and are set
    // here, ahead of the view that a test builds.
    void init() {
        m_store = std::make_unique<StoreFixture>();
        AppVars::posData = test::receiptTerminal(QStringLiteral("مطعم البيت"));
        AppVars::isMobile = true;
        AppVars::printKitchenInvoice = true;
    }
    void cleanup() {
        AppVars::posData.reset();
        m_store.reset();
    }

    // The screen opens at 0 ms and captures at 3000 ms.
    void printTiming_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("pressAt");
        QTest::addColumn<int>("printedAt"); // -1: nothing printed
        // 500 + 2000 = 2500, short of the capture at 3000, so the wait ends with no picture.
        QTest::newRow("pressed at 0.5 s: the wait ends before the capture") << int(Kind::Usb) << 500 << -1;
        QTest::newRow("pressed at 2 s: printed when its wait ends") << int(Kind::Usb) << 2000 << 4000;
        // 1000 + 2000 = 3000, the same moment as the capture. The capture has to win this tie, or
        // the wait would end with nothing to print.
        QTest::newRow("pressed at 1 s: the wait ends with the capture") << int(Kind::Usb) << 1000 << 3000;
        QTest::newRow("pressed after the capture: printed at once") << int(Kind::Usb) << 3500 << 3500;
        QTest::newRow("other screen, pressed at 0.5 s") << int(Kind::Plain) << 500 << -1;
        // 2500 + 2000 = 4500: the press waits its full 2 s, although the picture is there after
        // the first 500 ms.
        QTest::newRow("other screen, pressed at 2.5 s") << int(Kind::Plain) << 2500 << 4500;
    }
    void printTiming() {
        QFETCH(int, kind);
        QFETCH(int, pressAt);
        QFETCH(int, printedAt);
        TimedPrinting timed;
        // These names refer into timed, which is declared before the view and so is destroyed
        // after it.
        ManualClock &clock = timed.clock;
        FakePrintService &printer = timed.printer;
        ColourNotifier &notes = timed.notes;
        const std::vector<qint64> &printTimes = timed.printTimes;
        CartCubit cart;
        OfflineInvoiceDetailsView view(Kind(kind), sale(), cart);
        view.resize(400, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        // The two advances add up to 10000 ms in each row, for example 500 and then 9500. That is
        // past the capture at 3000 and past the latest expected print at 4500, so a late or
        // repeated print would still show up.
        clock.advance(pressAt);
        pressPrint(view);
        clock.advance(10000 - pressAt);
        QCoreApplication::processEvents();

        if (printedAt < 0) {
            QVERIFY(printer.documents.empty());
            // The cashier is told that there was nothing to print.
            QCOMPARE(notes.shown.size(), size_t(1));
            QCOMPARE(notes.shown[0].kind, NotificationKind::Information);
            QCOMPARE(notes.shown[0].message, currentS().invoiceDetailsNoPicture());
            // The capture still came at 3 s: a later press prints at once.
            QVERIFY(!view.picture().isEmpty());
            // The clock is not moved after this press, so the document must come without a wait. A
            // count of one also shows that the first press added none later.
            pressPrint(view);
            QCOMPARE(printer.documents.size(), size_t(1));
            return;
        }
        // Comparing the whole list checks the number of prints as well as the moment: a second
        // recorded time would fail here.
        QCOMPARE(printTimes, std::vector<qint64>{printedAt});
        QVERIFY(notes.shown.empty());
        // The roll page of the captured picture, with the screen's margin.
        const PrintDocument &d = printer.documents[0];
        QCOMPARE(d.jobName, QStringLiteral("Document"));
        const QImage picture = QImage::fromData(view.picture(), "PNG");
        QCOMPARE(picture.size(), view.captureArea()->size());
        const double margin = Kind(kind) == Kind::Usb ? 5 : 25;
        QCOMPARE(view.printMarginPoints(), margin);
        const RollPdf::Layout layout = RollPdf::layout(picture.size(), margin);
        QCOMPARE(d.pageSize.sizePoints(), layout.pageSize.sizePoints());
        // 80 mm is 80 / 25.4 * 72 = 226.77 points, which becomes 227 in whole points.
        QCOMPARE(d.pageSize.sizePoints().width(), 227);
        // Drawn: white margins, the receipt's black print inside them.
        const QImage page = printer.page(0);
        // The margin in points is used directly as a pixel count. The two sampled columns lie near
        // the middle of the side margins: m / 2 is 2 for a margin of 5 and 12 for a margin of 25.
        // Each seventh row is enough to notice a picture drawn too wide.
        const int m = int(margin);
        for (int y = 0; y < page.height(); y += 7) {
            QCOMPARE(page.pixelColor(m / 2, y), QColor(Qt::white));
            QCOMPARE(page.pixelColor(page.width() - 1 - m / 2, y), QColor(Qt::white));
        }
        // A blank page would pass the margin check, so at least one dark pixel must lie inside the
        // margins. Both loop conditions test ink, which ends the search at the first one found.
        bool ink = false;
        for (int y = m; y < page.height() - m && !ink; ++y)
            for (int x = m; x < page.width() - m && !ink; ++x)
                ink = page.pixelColor(x, y).lightness() < 100;
        QVERIFY(ink);
    }

    // Two presses after the capture (the first dialog cancelled): two
    // documents of the same picture, two calls.
    void eachPressPrintsAgain() {
        ManualClock clock;
        FakePrintService printer;
        // The answer is set before the presses and applies to both of them, so neither reports a
        // finished print.
        printer.answer = PrintResult{PrintOutcome::Cancelled, QString(), QString()};
        ColourNotifier notes;
        CartCubit cart;
        OfflineInvoiceDetailsView view(Kind::Usb, sale(), cart);
        view.resize(400, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Moving the clock exactly to the capture makes the picture exist before the first press.
        // Both presses then print directly, and the count can be checked with no further advance.
        clock.advance(OfflineInvoiceDetailsView::captureDelayMs);
        pressPrint(view);
        pressPrint(view);
        QCOMPARE(printer.documents.size(), size_t(2));
        QCOMPARE(printer.page(0), printer.page(1));
        QVERIFY(notes.shown.empty()); // a cancelled dialog ends silently
    }

    // A print the printer refused: each screen's notification.
    void printFailureNotification_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("notificationKind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QColor>("colour");
        // The titles of the two rows differ by a trailing space, which is part of the exact
        // comparison in the test.
        QTest::newRow("after checkout") << int(Kind::Usb) << int(NotificationKind::Information) << "error"
                                        << QColor(Qt::red);
        QTest::newRow("other screen") << int(Kind::Plain) << int(NotificationKind::Error) << "error "
                                      << QColor(Qt::black);
    }
    void printFailureNotification() {
        QFETCH(int, kind);
        QFETCH(int, notificationKind);
        QFETCH(QString, title);
        QFETCH(QColor, colour);
        ManualClock clock;
        FakePrintService printer;
        // The last text is the printer's own reason. The test expects it unchanged as the
        // notification's message on both screens.
        printer.answer = PrintResult{PrintOutcome::Failed, QStringLiteral("receipt"), QStringLiteral("out of paper")};
        ColourNotifier notes;
        CartCubit cart;
        OfflineInvoiceDetailsView view(Kind(kind), sale(), cart);
        view.resize(400, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        clock.advance(OfflineInvoiceDetailsView::captureDelayMs);
        pressPrint(view);
        // The failure may be reported after the click returns, so this runs the event loop until
        // the notification is there. It also guards the reads of shown[0] below, since a failed
        // comparison leaves the test.
        QTRY_COMPARE(notes.shown.size(), size_t(1));
        QCOMPARE(int(notes.shown[0].kind), notificationKind);
        QCOMPARE(notes.shown[0].title, title);
        QCOMPARE(notes.shown[0].message, QStringLiteral("out of paper"));
        QCOMPARE(notes.shown[0].colour, colour);
    }
};

// The views are widgets, so the test needs the QApplication that this macro creates. The moc
// output is included after it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestReceiptPrint)
#include "test_receipt_print.moc"
