// SPDX-License-Identifier: Apache-2.0
// The "Shift and reports" screen over a real store: a shift opened with its
// float and closed with the counted cash (the Z report shown, listed and
// reprintable), a typed amount that does not read, the report saved as a
// PDF, the drawer setting; each control pressed with the mouse and through
// the accessibility interface; the texts and direction in both languages,
// and the printed report at both widths.

#include "core/printing/ui/print_service.h"
#include "core/utils/app_locale.h"
#include "core/utils/notifier.h"
#include "core/utils/process_wide.h"
#include "features/day/data/cash_drawer.h"
#include "features/day/data/repositories/day_repo_impl.h"
#include "features/day/data/sales_ledger.h"
#include "features/day/data/shift_book.h"
#include "features/day/domain/use_cases/shift_use_cases.h"
#include "features/day/presentation/manager/day_cubit.h"
#include "features/day/presentation/pages/day_view.h"
#include "features/day/presentation/printing/report_picture.h"
#include "features/day/presentation/widgets/day_chart.h"
#include "generated/s.h"
#include "support/await_task.h"
#include "support/test_support.h"
#include "thermal/virtual_printer_process.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

// The way a test presses its controls. Tests take it as a data column, so the same steps run once
// with the mouse and once as assistive technology would do them.
enum class Press { Mouse, Accessibility };

// Presses the button and returns once the press has taken effect, whichever way is asked for, so a
// test can check the result on its next line.
void press(QAbstractButton *button, Press how) {
    if (how == Press::Mouse) {
        QTest::mouseClick(button, Qt::LeftButton);
        return;
    }
    QAccessibleInterface *a11y = QAccessible::queryAccessibleInterface(button);
    QVERIFY(a11y && a11y->actionInterface());
    // A check box is driven by its toggle action and any other button by its press action. The
    // same cast picks the signal to wait for: toggled for a box, clicked for a button.
    const QString action = qobject_cast<QCheckBox *>(button) ? QAccessibleActionInterface::toggleAction()
                                                             : QAccessibleActionInterface::pressAction();
    QVERIFY(a11y->actionInterface()->actionNames().contains(action));
    // A button pressed this way clicks a moment later, as if animated; a
    // box is toggled at once.
    QSignalSpy done(button, qobject_cast<QCheckBox *>(button) ? &QAbstractButton::toggled : &QAbstractButton::clicked);
    // The spy has to be listening before this call, because a box emits toggled while the action
    // is still running.
    a11y->actionInterface()->doAction(action);
    // The waiting compare runs the event loop, which is what lets a button's delayed click arrive.
    QTRY_COMPARE(done.size(), 1);
}

// Builds a posted one-line sale of today at ten past the given hour, with no discount. Amounts are
// in halalas, a hundredth of the riyal.
SaleRecord sale(const QString &number, PaymentKind method, Halalas total, int hour, qint64 shift) {
    SaleRecord r;
    r.number = number;
    r.moment = QDateTime(QDate::currentDate(), QTime(hour, 10));
    r.lines = 1;
    // The total includes 15% VAT: 2300 gives 2300 * 100 / 115 = 2000 before tax. The VAT is then
    // taken as the remainder, 300, so the two parts add up to the total.
    r.beforeDiscount = r.afterDiscount = total * 100 / 115;
    r.vat = total - r.afterDiscount;
    r.grandTotal = total;
    r.method = method;
    r.route = SaleRoute::posted;
    r.shift = shift;
    return r;
}

// Takes the documents handed to the print service.
class RecordingPrintService : public PrintService {
public:
    // Keeps the document and reports it as printed, without showing a dialog or waiting for
    // anything.
    QCoro::Task<PrintResult> print(PrintDocument document, QWidget *) override {
        documents.push_back(std::move(document));
        co_return PrintResult{PrintOutcome::Printed, QStringLiteral("recording"), QString()};
    }
    // In the order they were printed, so back() is the latest one.
    std::vector<PrintDocument> documents;
};

// Keeps the kind and title of each notification in order; the message text and the colour are
// dropped.
class RecordingNotifier : public Notifier {
public:
    void show(NotificationKind kind, const QString &title, const QString &, const QColor &) override {
        shown.push_back({kind, title});
    }
    std::vector<std::pair<NotificationKind, QString>> shown;
};

} // namespace

// Each case builds its own view over the store that init makes. Cases that need a cash drawer wire
// the view by hand, because makeView gives it none.
class TestDayScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<StoreFixture> m_store;
    // The ledger the view works on, kept here so that a case can look at its shifts directly.
    std::shared_ptr<SalesLedger> m_ledger;
    // One folder for the whole run, shared by the data rows, unlike the store.
    QTemporaryDir m_pdfs;

    // Wires the whole chain over the case's store, from shift book and ledger through repository
    // and use cases to the cubit and the view. The repository gets no drawer, and the cashier's
    // name is fixed.
    std::unique_ptr<DayView> makeView() {
        auto shifts = std::make_shared<ShiftBook>(m_store->prefs());
        m_ledger = std::make_shared<SalesLedger>(m_store->prefs(), shifts);
        auto useCases = std::make_shared<ShiftUseCases>(std::make_shared<DayRepoImpl>(m_ledger, nullptr));
        auto view =
            std::make_unique<DayView>(std::make_unique<DayCubit>(useCases, [] { return QStringLiteral("Amal"); }));
        view->setPdfFolder(m_pdfs.path());
        view->resize(400, 800);
        view->show();
        return view;
    }

private slots:
    // Runs before every data row. The new store means that no shift is open and that the first
    // close gets Z number 1, which the checks below count on.
    void init() {
        AppLocale::instance().setLanguage(Language::English);
        m_store = std::make_unique<StoreFixture>();
    }
    void cleanup() {
        // The ledger was built on the store's preferences, so it is let go before the store.
        m_ledger.reset();
        m_store.reset();
        // The language is process-wide, so the Arabic row of bothLanguages would otherwise leak
        // into what runs next.
        AppLocale::instance().setLanguage(Language::English);
    }

    // Also supplies the rows of the drawer and print cases below.
    void openAndCloseAShift_data() {
        QTest::addColumn<Press>("how");
        QTest::newRow("mouse") << Press::Mouse;
        QTest::newRow("accessibility") << Press::Accessibility;
    }
    void openAndCloseAShift() {
        QFETCH(Press, how);
        auto view = makeView();
        QCOMPARE(view->shownReport(), nullptr);
        QVERIFY(!view->closeShiftButton()->isEnabled());

        // An amount that does not read changes nothing and says why.
        view->amountField()->setText(QStringLiteral("12,3,4"));
        press(view->openShiftButton(), how);
        QCOMPARE(view->problem()->text(), currentS().dayBadAmount());
        QVERIFY(!m_ledger->shifts().current());

        // The same field takes the opening float now and the counted cash later, so it must be
        // empty again after a successful opening.
        view->amountField()->setText(QStringLiteral("150.50"));
        press(view->openShiftButton(), how);
        QVERIFY(view->problem()->text().isEmpty());
        const std::optional<Shift> open = m_ledger->shifts().current();
        QVERIFY(open);
        QCOMPARE(open->openingFloat, Halalas(15050));
        QVERIFY(view->amountField()->text().isEmpty());
        QVERIFY(!view->openShiftButton()->isEnabled());
        // The X report of the shift, nothing sold yet.
        QVERIFY(view->shownReport() && !view->shownReport()->isZ());

        // The sales go straight into the stored ledger, without telling the view. The close below
        // must therefore count what is in the store, not reuse the X report shown since the
        // opening.
        m_store->prefs().append(QStringLiteral("salesLedger"),
                                sale(QStringLiteral("1"), PaymentKind::cash, 2300, 9, open->id).toText());
        m_store->prefs().append(QStringLiteral("salesLedger"),
                                sale(QStringLiteral("2"), PaymentKind::card, 4600, 13, open->id).toText());
        view->amountField()->setText(QStringLiteral("170"));
        press(view->closeShiftButton(), how);
        const ShiftReport *z = view->shownReport();
        QVERIFY(z && z->isZ());
        QCOMPARE(z->zNumber, qint64(1));
        // The float of 150.50 plus the cash sale of 23.00 makes 173.50. The card sale of 46.00
        // never reached the drawer and shows only in the chart's card sum.
        QCOMPARE(z->expectedCash, Halalas(15050 + 2300));
        // Counted 170.00 against 173.50 expected: the drawer is 3.50 short, so the difference is
        // negative, -350.
        QCOMPARE(z->difference(), std::optional<Halalas>(17000 - 17350));
        QCOMPARE(view->chart()->report().card.sum, Halalas(4600));
        QVERIFY(view->summary()->text().contains(currentS().dayZReportNumber().arg(1)));
        QCOMPARE(view->zList()->count(), 1);
        QVERIFY(view->zList()->item(0)->text().startsWith(currentS().dayZReportNumber().arg(1)));

        // Choosing a past Z report makes it reprintable.
        QVERIFY(!view->reprintButton()->isEnabled());
        view->zList()->setCurrentRow(0);
        QVERIFY(view->reprintButton()->isEnabled());

        // Saved as PDF.
        press(view->pdfButton(), how);
        // The file name carries the Z number, which is 1 in each row.
        const QString pdf = QDir(m_pdfs.path()).filePath(QStringLiteral("z-report-1.pdf"));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
        // The next row writes the same name into the same folder; a file left here could make its
        // check pass without anything being saved.
        file.remove();
    }

    void drawerSetting_data() { openAndCloseAShift_data(); }
    void drawerSetting() {
        QFETCH(Press, how);
        auto shifts = std::make_shared<ShiftBook>(m_store->prefs());
        m_ledger = std::make_shared<SalesLedger>(m_store->prefs(), shifts);
        // The drawer asks this function for its printer, and an empty answer means there is none.
        auto drawer = std::make_shared<CashDrawer>(m_store->prefs(), [] { return std::nullopt; });
        auto view = std::make_unique<DayView>(
            std::make_unique<DayCubit>(std::make_shared<ShiftUseCases>(std::make_shared<DayRepoImpl>(m_ledger, drawer)),
                                       [] { return QString(); }));
        view->show();
        QVERIFY(!view->drawerOnCashBox()->isChecked());
        // Pressed twice, on and then off, so the drawer's own setting is seen to follow the box
        // both ways.
        press(view->drawerOnCashBox(), how);
        QVERIFY(drawer->opensOnCashSales());
        QVERIFY(view->drawerOnCashBox()->isChecked());
        press(view->drawerOnCashBox(), how);
        QVERIFY(!drawer->opensOnCashSales());
        // "Open drawer" with no printer: told, nothing held.
        QVERIFY(view->openDrawerButton()->isEnabled());
    }

    // "Print", "Reprint" and "Open drawer": with no thermal printer the
    // reports go to the print service (the X report, then a past Z report);
    // a drawer with no printer says so.
    void printReprintAndDrawer_data() { openAndCloseAShift_data(); }
    void printReprintAndDrawer() {
        QFETCH(Press, how);
        RecordingPrintService service;
        // Each override is declared after the object it points to, so it ends before that object
        // is destroyed.
        ProcessWide<PrintService>::Override serviceInPlace(&service);
        RecordingNotifier notifier;
        ProcessWide<Notifier>::Override notifierInPlace(&notifier);
        auto shifts = std::make_shared<ShiftBook>(m_store->prefs());
        m_ledger = std::make_shared<SalesLedger>(m_store->prefs(), shifts);
        auto drawer = std::make_shared<CashDrawer>(m_store->prefs(), [] { return std::nullopt; });
        auto view = std::make_unique<DayView>(
            std::make_unique<DayCubit>(std::make_shared<ShiftUseCases>(std::make_shared<DayRepoImpl>(m_ledger, drawer)),
                                       [] { return QStringLiteral("Amal"); }));
        view->show();
        QVERIFY(!view->printButton()->isEnabled()); // nothing to print yet
        // The shift is opened and closed through the cubit here, because the buttons for that have
        // their own case above.
        QVERIFY(view->cubit().openShift(QStringLiteral("100")));
        press(view->printButton(), how);
        QTRY_COMPARE(service.documents.size(), size_t(1));
        QVERIFY(view->cubit().closeShift(QStringLiteral("100")));
        // The close has put the Z report in the list; selecting its row is what enables "Reprint".
        view->zList()->setCurrentRow(0);
        press(view->reprintButton(), how);
        QTRY_COMPARE(service.documents.size(), size_t(2));
        QVERIFY(service.documents.back().pageSize.isValid());

        press(view->openDrawerButton(), how);
        // The kick ends after the press has returned, so the notification is waited for.
        QTRY_COMPARE(notifier.shown.size(), size_t(1));
        QCOMPARE(notifier.shown[0].first, NotificationKind::Error);
        QCOMPARE(notifier.shown[0].second, currentS().dayDrawerTitle());
        // Kept with its moment and cashier all the same.
        QCOMPARE(drawer->openings().size(), size_t(1));
        QCOMPARE(drawer->openings()[0].cashier, QStringLiteral("Amal"));
    }

    void bothLanguages_data() {
        QTest::addColumn<Language>("language");
        QTest::newRow("English") << Language::English;
        QTest::newRow("Arabic") << Language::Arabic;
    }
    void bothLanguages() {
        QFETCH(Language, language);
        auto view = makeView();
        // The language changes after the view was built in English, so refresh has to replace
        // texts already on screen.
        AppLocale::instance().setLanguage(language);
        view->refresh();
        const S &s = lookupFor(language);
        QCOMPARE(view->openShiftButton()->text(), s.dayOpenShift());
        QCOMPARE(view->closeShiftButton()->text(), s.dayCloseShift());
        QCOMPARE(view->drawerOnCashBox()->text(), s.dayOpenDrawerOnCash());
        QCOMPARE(view->layoutDirection(), language == Language::Arabic ? Qt::RightToLeft : Qt::LeftToRight);
        QVERIFY(view->findChild<QLabel *>(QStringLiteral("shiftStatus"))->text() == s.dayNoShiftOpen());
    }

    // The printed report: as wide as the roll, taller with a count, and the
    // chart drawn in black in its lower part, in both languages.
    void printedReport_data() {
        // The width is in printer dots: 384 for the 58 mm roll and 576 for the 80 mm one.
        QTest::addColumn<int>("width");
        QTest::addColumn<Language>("language");
        QTest::newRow("58 mm, English") << 384 << Language::English;
        QTest::newRow("80 mm, English") << 576 << Language::English;
        QTest::newRow("58 mm, Arabic") << 384 << Language::Arabic;
        QTest::newRow("80 mm, Arabic") << 576 << Language::Arabic;
    }
    void printedReport() {
        QFETCH(int, width);
        QFETCH(Language, language);
        Shift shift;
        // The same number as the sales' shift below.
        shift.id = 3;
        shift.openingFloat = 10000;
        const std::vector<SaleRecord> sales = {sale(QStringLiteral("1"), PaymentKind::cash, 2300, 9, 3),
                                               sale(QStringLiteral("2"), PaymentKind::card, 4600, 13, 3)};
        const ShiftReport x = ShiftReport::of(shift, sales, QDateTime::currentDateTimeUtc(), QStringLiteral("Amal"));
        // The counted cash and the Z number are the only extra arguments, so the two reports
        // differ just by what a close adds. With 12300 expected (10000 + 2300), a count of 12000
        // is 300 short.
        const ShiftReport z =
            ShiftReport::of(shift, sales, QDateTime::currentDateTimeUtc(), QStringLiteral("Amal"), Halalas(12000), 4);
        const QImage xImage = reportPicture(x, width, lookupFor(language), language == Language::Arabic);
        const QImage zImage = reportPicture(z, width, lookupFor(language), language == Language::Arabic);
        QCOMPARE(xImage.width(), width);
        QVERIFY(zImage.height() > xImage.height()); // counted cash and difference
        // Black and white for the thermal printer, and the chart's bars
        // inked in its lower part.
        int ink = 0;
        for (int y = 0; y < zImage.height(); ++y)
            for (int px = 0; px < width; ++px) {
                // Each pixel must be close to grey, and the dark ones in the bottom third are
                // counted as ink.
                const QColor c(zImage.pixel(px, y));
                QVERIFY(c.saturation() < 60);
                if (y > zImage.height() * 2 / 3 && c.lightness() < 100)
                    ++ink;
            }
        QVERIFY(ink > 2000);
    }

    // X and Z reports printed by the virtual printer at both widths, in both
    // languages: one page each, as wide as the roll, with ink on it. With
    // TOLVI_PRINTED_DIR set the pages are kept there
    // (report-<x|z>-<58|80>mm-<en|ar>.png).
    void printedOnTheVirtualPrinter() {
        VirtualPrinterProcess printer;
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorString()));
        Shift shift;
        shift.id = 7;
        shift.cashier = QStringLiteral("Amal");
        shift.openedAt = QDateTime(QDate::currentDate(), QTime(8, 55));
        shift.openingFloat = 20000;
        std::vector<SaleRecord> sales;
        // Thirteen sales, all before the closing time of 21:05, with several in the same hour.
        const int hours[] = {9, 9, 10, 12, 12, 12, 13, 14, 17, 18, 18, 19, 20};
        int n = 0;
        for (int h : hours) {
            ++n;
            // Every third sale is by card, which gives four card and nine cash sales. The totals
            // run from 1150 to 5750 in steps of 1150, so the VAT division in sale() comes out
            // even.
            sales.push_back(
                sale(QString::number(n), n % 3 ? PaymentKind::cash : PaymentKind::card, 1150 * (n % 5 + 1), h, 7));
        }
        // The fifth and the tenth sale are still queued, so the reports do not cover posted sales
        // only.
        sales[4].route = SaleRoute::queuedOffline;
        sales[9].route = SaleRoute::queuedPending;
        const QDateTime closing(QDate::currentDate(), QTime(21, 5));
        const ShiftReport x = ShiftReport::of(shift, sales, closing, QStringLiteral("Amal"));
        // The count is derived from the X report's expected cash, so X has to be made first. The Z
        // report then shows 12.50 missing, and a cashier other than the one who opened the shift.
        const ShiftReport z = ShiftReport::of(shift, sales, closing, QStringLiteral("Badr"), x.expectedCash - 1250, 12);
        const QString keep = qEnvironmentVariable("TOLVI_PRINTED_DIR");
        // Counts the pages over all eight prints, since one printer process takes them all; the
        // newest page is at pages - 1.
        int pages = 0;
        for (const ShiftReport *report : {&x, &z})
            for (int dots : {384, 576})
                for (Language language : {Language::English, Language::Arabic}) {
                    const QImage picture =
                        reportPicture(*report, dots, lookupFor(language), language == Language::Arabic);
                    // The target's width must match the picture's, so a printer is set up for each
                    // width.
                    ThermalPrinter thermal({ThermalTarget::Transport::Network, printer.address(), dots});
                    const ThermalOutcome outcome = awaitTask(thermal.print(picture));
                    QVERIFY2(outcome.ok(), qPrintable(outcome.message));
                    ++pages;
                    // The virtual printer is a separate process and may report the page a little
                    // after the sending has ended.
                    QTRY_COMPARE(printer.pages().size(), pages);
                    const QImage page = printer.page(pages - 1);
                    QCOMPARE(page.width(), dots);
                    // The page may be longer than the picture, but never shorter, which would mean
                    // lost rows.
                    QVERIFY(page.height() >= picture.height());
                    if (!keep.isEmpty())
                        QVERIFY(page.save(QDir(keep).filePath(
                            QStringLiteral("report-%1-%2mm-%3.png")
                                .arg(report->isZ() ? QStringLiteral("z") : QStringLiteral("x"))
                                .arg(dots == 384 ? 58 : 80)
                                .arg(language == Language::Arabic ? QStringLiteral("ar") : QStringLiteral("en")))));
                }
    }
};

// Widgets need a full QApplication, so the variant without a GUI will not do here.
QTEST_MAIN(TestDayScreen)
#include "test_day_screen.moc"
