// SPDX-License-Identifier: Apache-2.0
// The details screens of the invoices list: a backend invoice through the
// sandbox (its QR, the receipt's company texts, "Print A4" handed to the
// print service), backend answers of the edge cases (no total before
// discount, two payments, integer and real prices, company texts from the
// saved point-of-sale details or "null"), invoices of the offline and
// pending queues, the error view instead of endless loading, the variant
// screen's QR and kitchen ticket, and the kitchen ticket itself.

#include "core/helpers/network_image_loader.h"
#include "core/printing/ui/print_service.h"
#include "core/router/route_names.h"
#include "core/router/ui/app_routers.h"
#include "core/shared/arguments/invoice_details_args.h"
#include "core/shared/widgets/custom_btn.h"
#include "core/shared/widgets/state_error_widget.h"
#include "core/utils/asset_files.h"
#include "core/utils/svg_cache.h"
#include "fake_print_service.h"
#include "features/invoice_details/domain/a4_invoice.h"
#include "features/invoice_details/domain/offline_invoice_operations.h"
#include "features/invoice_details/invoice_details_module.h"
#include "features/invoice_details/presentation/manager/invoice_details_cubit.h"
#include "features/invoice_details/presentation/pages/invoice_details_routes.h"
#include "features/invoice_details/presentation/pages/invoice_details_view.h"
#include "features/invoice_details/presentation/widgets/company_logo.h"
#include "features/invoice_details/presentation/widgets/kitchen_online_invoice_widget.h"
#include "features/invoice_details/presentation/widgets/receipt_widgets.h"
#include "generated/s.h"
#include "support/await_task.h"
#include "support/invoice_fixture.h"
#include "support/manual_clock.h"
#include "support/test_support.h"

#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QStackedLayout>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;
using Kind = InvoiceDetailsView::Kind;

namespace {

// Keeps what it was asked to print instead of opening a dialog.
class RecordingPrintService : public PrintService {
public:
    // The document is stored before the task ends and nothing in between suspends, so a caller
    // sees it in documents as soon as its co_await returns. The parent widget is ignored, and the
    // outcome is Printed whatever the document holds.
    QCoro::Task<PrintResult> print(PrintDocument document, QWidget *) override {
        documents.push_back(std::move(document));
        PrintResult result;
        result.outcome = PrintOutcome::Printed;
        co_return result;
    }
    // In the order of the print calls. Tests index into it: in backendInvoice, 0 is the A4 page
    // and 1 the roll page. init() empties it, so the counts hold per data row.
    std::vector<PrintDocument> documents;
};

// Collects the labels below w at any depth, in the order findChildren walks them, leaving out w
// itself. Callers depend on that order: first() is taken as the title of a line and last() as its
// value. w must not be null.
QStringList labelTexts(const QWidget *w) {
    QStringList out;
    for (const QLabel *l : w->findChildren<QLabel *>())
        out << l->text();
    return out;
}

// The value cell of a receipt row found by its name.
QString rowValue(const QWidget *root, const QString &name) {
    // A missing row gives a marker text instead of a null pointer, so the failing QCOMPARE names
    // the row that was not found. A row that exists must hold at least one label, because last()
    // needs a non-empty list.
    const auto *row = root->findChild<QWidget *>(name);
    return row ? labelTexts(row).last() : QStringLiteral("<no row %1>").arg(name);
}

// For names that belong to a label itself. rowValue() is for names that belong to a container with
// labels inside.
QString text(const QWidget *root, const QString &name) {
    const auto *label = root->findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<no label %1>").arg(name);
}

// These values stand in wherever a record lacks a company text. The tests repeat them as literals,
// so a change here has to be made in backendEdgeCases_data() and queuedInvoices() too.
PosData savedPos() {
    PosData pos;
    pos.companyName = QStringLiteral("مطعم البيت");
    pos.address = AnyValue(Json("شارع الملك فهد"));
    pos.taxNumber = QStringLiteral("311111111111113");
    pos.phone = QStringLiteral("0501234567");
    return pos;
}

} // namespace

// Opens the details screens through the real route table against one sandbox process that serves
// the whole run, and reads the result back from named child widgets. QtTest calls init() and
// cleanup() around each data row, so the store, the recorders and the process-wide flags start
// afresh each time, while the sandbox, the product and the two overrides stay. A test prepares the
// answer or the queue entry first, then opens the view, waits for the cubit to leave loading, and
// only then looks at the receipt.
class TestOnlineDetailsScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxProcess> m_sandbox;
    // Filled once by startInvoiceBackend(). The sales are built from it, and its name is what the
    // receipt lines are compared with.
    SandboxProduct m_product;
    // One for each data row, holding the preferences and the saved point-of-sale details. It has
    // to outlive the requests that row started, which is why cleanup() waits before dropping it.
    std::unique_ptr<StoreFixture> m_store;
    RecordingNotifier m_notifier;
    RecordingPrintService m_printer;
    // The overrides are given the addresses of the two recorders above. Members are destroyed in
    // reverse order, so these must stay declared after the recorders.
    std::unique_ptr<ProcessWide<Notifier>::Override> m_notifierInPlace;
    std::unique_ptr<ProcessWide<PrintService>::Override> m_printerInPlace;
    // Raised before use, so the first sale is 701. It is not set back between tests, so no two
    // calls of postSale() share a number.
    int m_number = 700;

    // A sale the sandbox stores; answers its backend id.
    qint64 postSale(double price) { return postToSandbox(*m_sandbox, saleFor(m_product, ++m_number, price)); }

    // The screen opened through the route table as an invoice row opens it,
    // shown, with its details there.
    std::unique_ptr<InvoiceDetailsView> open(const QString &route, qint64 id, int source) {
        // The route table answers a plain QWidget. A page of another type makes the cast null, and
        // the caller gets null instead of a view.
        std::unique_ptr<QWidget> page = AppRouters::routeGenerator(route, InvoiceDetailsArgs(Number(id), source));
        auto view = std::unique_ptr<InvoiceDetailsView>(qobject_cast<InvoiceDetailsView *>(page.release()));
        if (!view)
            return nullptr;
        view->resize(400, 900);
        // Without this isVisible() stays false for all children, and the checks on the capture
        // area and the error view could not pass.
        view->show();
        // Loading may still be running at this point. Callers wait with settled() or a QTRY macro
        // before they read anything from the view.
        return view;
    }

    // The backend answers the next invoice request with `record`.
    bool answerInvoiceWith(const Json &record) {
        // A fault with status 200 is an ordinary successful answer whose body the test chooses. It
        // is matched by path, so it must be added just before the request it is meant for.
        return m_sandbox->addFault(
            Json{{"action", "status"}, {"status", 200}, {"body", record}, {"path", "GetInvoiceById"}});
    }

    // True for either end state. Waiting for this rather than for Success lets a test stop at once
    // on an error and print stateText(), instead of running into the timeout.
    static bool settled(const InvoiceDetailsView &view) {
        return view.cubit().is<InvoiceDetailsStates::Success>() || view.cubit().is<InvoiceDetailsStates::Error>();
    }

private Q_SLOTS:
    void initTestCase() {
        m_sandbox = std::make_unique<SandboxProcess>(QStringList{QStringLiteral("--quiet")});
        QString why;
        // Also fills m_product, which the later tests build their sales from, and puts the reason
        // into why when the start fails.
        QVERIFY2(startInvoiceBackend(*m_sandbox, &m_product, &why), qPrintable(why));
        // The routes go in before any test runs, because open() gets its page from the route table
        // and not from a constructor.
        registerInvoiceDetails(di());
        addInvoiceDetailsRoutes(di());
        m_notifierInPlace = std::make_unique<ProcessWide<Notifier>::Override>(&m_notifier);
        m_printerInPlace = std::make_unique<ProcessWide<PrintService>::Override>(&m_printer);
    }
    void cleanupTestCase() {
        // Removed in the reverse order of their installation, while both recorders still exist.
        m_printerInPlace.reset();
        m_notifierInPlace.reset();
        AppLocale::instance().setLanguage(Language::English);
    }
    void init() {
        m_store = std::make_unique<StoreFixture>();
        // Takes the preferences of the store made on the line above, so the store has to come
        // first.
        wireSaleRoad(m_store->prefs());
        QVERIFY(m_sandbox->reset());
        // Saving is a coroutine and this slot is not, so the call is wrapped in a task and waited
        // for. The company texts are therefore in the store before a test opens a view.
        awaitTask([]() -> QCoro::Task<int> {
            co_await CacheHelper::savePosData(savedPos());
            co_return 0;
        }());
        // Both flags are process-wide. variantScreen() changes the second one, and setting it here
        // keeps that from reaching the next row.
        AppVars::isMobile = true;
        AppVars::printKitchenInvoice = true;
        // The recorders live as long as the class. Without clearing them, the exact counts in the
        // tests would include earlier rows.
        m_notifier.shown.clear();
        m_printer.documents.clear();
    }
    void cleanup() {
        // The store goes only after the last request has ended, since an answer may still lead to
        // code that uses it. When the wait fails, QVERIFY leaves the slot here and the store stays
        // until the next init() replaces it.
        QVERIFY(tolvi::test::waitForRequestsToEnd());
        m_store.reset();
    }

    // A backend invoice: its record's texts, its e-invoice QR, the kitchen
    // ticket, and "Print A4" handing one A4 page to the print service.
    void backendInvoice() {
        const qint64 id = postSale(23.0);
        QVERIFY(id > 0);
        auto view = open(Routes::invoiceDetailsUsbView, id, InvoiceDetailsArgs::backend);
        QVERIFY(view);
        QTRY_VERIFY(settled(*view));
        const auto *success = view->cubit().as<InvoiceDetailsStates::Success>();
        QVERIFY2(success, qPrintable(view->cubit().stateText()));
        // Refers into the state held by the cubit, so it is valid only while the view lives and
        // that state is not replaced.
        const InvoiceDetailsEntity &d = success->invoiceDetails;
        QWidget *area = view->captureArea();
        QVERIFY(area && area->isVisible());

        QCOMPARE(text(area, "receiptCompanyName"), *d.companyName);
        QCOMPARE(text(area, "receiptOrderNumber"), *d.orderNumber);
        QVERIFY(labelTexts(area->findChild<QWidget *>("receiptTaxNumber")).contains(*d.companyTaxNymber));
        // The expected text is built from the record's own number, so this checks the row against
        // the answer and not against a literal.
        QCOMPARE(rowValue(area, "receiptLine"), d.orderDetailsVm->front().productPrice->toText() + " SR");
        QCOMPARE(labelTexts(area->findChild<QWidget *>("receiptLine")).first(), QStringLiteral("1x ") + m_product.name);
        // 23.00 and 15 percent of it, 3.45, make 26.45.
        QCOMPARE(rowValue(area, "receiptTotalNet"), QStringLiteral("26.45"));
        // The QR is the backend's barcode data, drawn as it was built.
        QVERIFY(!view->qrContent().isEmpty());
        // Two steps are checked: the view's content comes from this record's barcode data, and the
        // widget below holds that very string.
        QCOMPARE(view->qrContent(), view->cubit().getQrCodeContent(*d.barcodeData));
        QCOMPARE(area->findChild<QrCodeGenerator *>()->data(), view->qrContent());
        QVERIFY(area->findChild<KitchenOnlineInvoiceWidget *>());
        // The buttons are there; the capture takes the receipt area.
        QVERIFY(view->findChild<CustomBtn *>("invoiceDetailsPrintA4"));
        // Called directly so that the test need not wait for the capture timer. It also means a
        // picture exists when "Print" is pressed further down.
        view->captureImage();
        // The picture is as wide as the widget, one pixel for each unit of its width.
        QVERIFY(QImage::fromData(view->picture(), "PNG").width() == area->width());

        view->findChild<CustomBtn *>("invoiceDetailsPrintA4")->button()->click();
        // The print service is reached asynchronously after the click, so the count is waited for
        // and not compared at once.
        QTRY_COMPARE(m_printer.documents.size(), size_t(1));
        const PrintDocument &doc = m_printer.documents.front();
        QCOMPARE(doc.jobName, QStringLiteral("Document"));
        QCOMPARE(doc.pageCount, 1);
        // A4 is 210 by 297 mm, which is 595.3 by 841.9 points, here rounded to whole points.
        QCOMPARE(doc.pageSize.size(QPageSize::Point).toSize(), QSize(595, 842));
        QVERIFY(m_notifier.shown.empty());
        // Its drawing is the A4 page: drawn on a PDF it is what createA4PDF
        // makes of the same record.
        QTemporaryFile file;
        QVERIFY(file.open());
        {
            // The inner block matters: at its end the painter is destroyed before the writer,
            // which finishes the PDF. Only then does the file size below mean anything.
            QPdfWriter writer(&file);
            // At 72 dots per inch one unit of the painter is one point, the unit the page size is
            // compared in above.
            writer.setResolution(72);
            writer.setPageLayout(QPageLayout(doc.pageSize, QPageLayout::Portrait, QMarginsF()));
            QPainter painter(&writer);
            doc.drawPage(painter, 0);
        }
        // The size only shows that the page was drawn with some content. The drawing itself is not
        // compared.
        QVERIFY(file.size() > 1000);

        // "Print" hands the captured receipt on a roll page.
        view->findChild<CustomBtn *>("invoiceDetailsPrint")->button()->click();
        QTRY_COMPARE(m_printer.documents.size(), size_t(2));
        // 227 points are about 80 mm. Index 1 is the second document, after the A4 page.
        QCOMPARE(qRound(m_printer.documents[1].pageSize.size(QPageSize::Point).width()), 227);
    }

    // Backend answers of the edge cases, served by the sandbox.
    void backendEdgeCases_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("expected");
        // The shared head has a total of 115, a discount of 10 and a tax of 15. Each row puts its
        // own members in place of %1. The head ends with a comma, so the inserted text must be at
        // least one member and must not start with a comma.
        const QString base =
            R"({"Id":5,"OrderNumber":"S-5","TotalAfterDiscountAndTax":115,"TotalDiscountAmount":10,"TotalTax":15,)"
            R"("OrderDate":"2024-05-01T13:45:10",%1})";
        // The record has no such total, so it is worked out backwards: 115 less 15 tax is 100,
        // plus 10 discount is 110.00.
        QTest::newRow("total before discount from the other amounts")
            << base.arg(R"("OrderDetailsVM":[])") << "receiptTotalBefore"
            << "110.00";
        QTest::newRow("two payments, each with a space and a tab")
            << base.arg(R"("paymentList":[{"PaymentMethodName":"Cash"},{"PaymentMethodName":"Card"}])")
            << "receiptPaymentMethods"
            << "Cash \tCard \t";
        // The quantity is 2 but 23 is expected, not 46: the row shows the price of one piece. An
        // integer in the JSON also stays without decimals, while 23.5 below keeps its own.
        QTest::newRow("integer price") << base.arg(R"("OrderDetailsVM":[{"Quantity":2,"ProductPrice":23}])")
                                       << "receiptLine"
                                       << "23 SR";
        QTest::newRow("real price") << base.arg(R"("OrderDetailsVM":[{"Quantity":2,"ProductPrice":23.5}])")
                                    << "receiptLine"
                                    << "23.5 SR";
        QTest::newRow("net from the total after discount and tax")
            << base.arg(R"("paymentList":[])") << "receiptTotalNet"
            << "115.00";
        // The record names an address but no company name, so only the name falls back to the
        // saved details. The next row uses the same body to show that the address does not.
        QTest::newRow("company name from the saved details")
            << base.arg(R"("CompanyAdress":"Olaya")") << "receiptCompanyName"
            << "مطعم البيت";
        QTest::newRow("company address of the record")
            << base.arg(R"("CompanyAdress":"Olaya")") << "receiptCompanyAddress"
            << "Olaya";
        // A member that is present but null counts as absent and falls back in the same way.
        QTest::newRow("phone from the saved details") << base.arg(R"("CompanyPhone":null)") << "receiptPhone"
                                                      << "0501234567";
    }
    void backendEdgeCases() {
        QFETCH(QString, body);
        QFETCH(QString, row);
        QFETCH(QString, expected);
        QVERIFY(answerInvoiceWith(parseJson(body)));
        auto view = open(Routes::invoiceDetailsUsbView, 5, InvoiceDetailsArgs::backend);
        QTRY_VERIFY(settled(*view));
        QVERIFY2(view->cubit().is<InvoiceDetailsStates::Success>(), qPrintable(view->cubit().stateText()));
        // The saved point-of-sale details are read before the capture.
        QTRY_VERIFY(view->captureTimer().isActive());
        const QWidget *area = view->captureArea();
        // The names starting with receiptCompany belong to labels, while the other names used in
        // the rows belong to containers. A new row has to fit this split, or it ends in one of the
        // marker texts.
        if (row.startsWith(QStringLiteral("receiptCompany")))
            QCOMPARE(text(area, row), expected);
        else
            QCOMPARE(rowValue(area, row), expected);
        // No barcode data: an empty QR, still drawn on this screen.
        QVERIFY(view->qrContent().isEmpty());
        QVERIFY(area->findChild<QrCodeGenerator *>());
    }

    // "Print" on a clock moved by hand. The capture comes 3 s after the
    // details are in; a press before it waits 2 s, then prints the picture
    // if it came meanwhile, or tells the cashier there was none.
    void printTiming_data() {
        // Milliseconds on the manual clock, counted from the moment the capture timer is started.
        QTest::addColumn<int>("pressAt");
        QTest::addColumn<int>("printedAt"); // -1: nothing printed
        // 500 plus the wait of 2000 is 2500, before the capture at 3000, so there is no picture to
        // print yet.
        QTest::newRow("pressed at 0.5 s: the wait ends before the capture") << 500 << -1;
        // 1000 plus 2000 is 3000, the same step as the capture. The picture has to be there when
        // the wait ends.
        QTest::newRow("pressed at 1 s: the wait ends with the capture") << 1000 << 3000;
        // The wait is not cut short: the picture exists at 3000, but the press at 2000 prints at
        // 4000.
        QTest::newRow("pressed at 2 s: printed when its wait ends") << 2000 << 4000;
        QTest::newRow("pressed after the capture: printed at once") << 3500 << 3500;
    }
    void printTiming() {
        QFETCH(int, pressAt);
        QFETCH(int, printedAt);
        // Brings its own clock, printer and notifier, and these are checked here instead of the
        // members of the class. Declared before the view, so it is in place when the view is made
        // and is destroyed after it.
        TimedPrinting timed;
        ManualClock &clock = timed.clock;
        FakePrintService &printer = timed.printer;
        ColourNotifier &notes = timed.notes;
        const std::vector<qint64> &printTimes = timed.printTimes;
        QVERIFY(answerInvoiceWith(Json{{"Id", 8}, {"CompanyName", "Tolvi Grill"}}));
        auto view = open(Routes::invoiceDetailsUsbView, 8, InvoiceDetailsArgs::backend);
        QTRY_VERIFY(view->cubit().is<InvoiceDetailsStates::Success>());
        // The clock stands still while the answer arrives in real time. Moving it only once the
        // capture timer is pending puts the capture at exactly 3000.
        QTRY_VERIFY(clock.isPending(&view->captureTimer()));
        QCOMPARE(view->captureTimer().interval(), 3000);
        auto *print = view->findChild<CustomBtn *>(QStringLiteral("invoiceDetailsPrint"));
        QVERIFY(print);

        // The clock moves in steps of 100 ms, with the events of each step
        // handled before the next, as the program's event loop would.
        auto runUntil = [&](qint64 until) {
            // until is a point on the clock, not a duration. It should be a multiple of 100, since
            // a value such as 250 would be passed and the loop would stop at 300.
            while (clock.now() < until) {
                clock.advance(100);
                QCoreApplication::processEvents();
            }
        };
        runUntil(pressAt);
        print->button()->click();
        // Far beyond the last expected print at 4000, so a second print or a late notice would
        // show up in the counts below.
        runUntil(10000);

        if (printedAt < 0) {
            QVERIFY(printer.documents.empty());
            // One press gives one notice, and the capture that follows must not print on its own.
            QCOMPARE(notes.shown.size(), size_t(1));
            QCOMPARE(notes.shown[0].message, currentS().invoiceDetailsNoPicture());
            // The capture still came: a later press prints at once.
            QVERIFY(!view->picture().isEmpty());
            print->button()->click();
            QTRY_COMPARE(printer.documents.size(), size_t(1));
            return;
        }
        // Exactly one print for one press, at the expected time and without a notice.
        QCOMPARE(printTimes.size(), size_t(1));
        QCOMPARE(printTimes[0], qint64(printedAt));
        QVERIFY(notes.shown.empty());
        QCOMPARE(printer.documents[0].pageSize.sizePoints().width(), 227);
    }

    // A company text that neither the record nor the saved details have.
    void companyTextNull() {
        m_store = std::make_unique<StoreFixture>(); // nothing saved
        QVERIFY(answerInvoiceWith(Json{{"Id", 6}, {"CompanyName", "Tolvi Grill"}}));
        auto view = open(Routes::invoiceDetailsUsbView, 6, InvoiceDetailsArgs::backend);
        QTRY_VERIFY(view->cubit().is<InvoiceDetailsStates::Success>());
        QTRY_VERIFY(view->captureTimer().isActive());
        QCOMPARE(text(view->captureArea(), "receiptCompanyName"), QStringLiteral("Tolvi Grill"));
        // The word null is the expected text here, not an empty label: the address is neither in
        // the record nor saved.
        QCOMPARE(text(view->captureArea(), "receiptCompanyAddress"), QStringLiteral("null"));
        // The phone row holds more than its value, so the test looks for "null" among its labels.
        QVERIFY(labelTexts(view->captureArea()->findChild<QWidget *>("receiptPhone")).contains("null"));
    }

    // Fault: when the backend invoice's logo could not be loaded the screen
    // showed logo_without.png; it shows the program's logo, logo.png.
    void backendLogoThatCannotBeLoaded() {
        const qint64 id = postSale(12.0);
        // Fetches the real record, so that only the logo differs from a normal answer. This
        // request uses the same path the fault below matches, so it has to come before
        // answerInvoiceWith().
        const auto record =
            m_sandbox->request("GET", QStringLiteral("api/POSInvoice/GetInvoiceById?invoiceId=%1").arg(id), {},
                               {{"Authorization", AppVars::bearerToken().toUtf8()}});
        Json details = record.json();
        QVERIFY(details.is_object());
        details["CompanyLogo"] = "http://127.0.0.1:9/logo.png"; // nothing listens there
        QVERIFY(answerInvoiceWith(details));
        auto view = open(Routes::invoiceDetailsUsbView, id, InvoiceDetailsArgs::backend);
        QTRY_VERIFY(view->cubit().is<InvoiceDetailsStates::Success>());
        auto *logo = view->captureArea()->findChild<CompanyLogo *>(QStringLiteral("invoiceDetailsLogo"));
        QVERIFY(logo);
        // A refused or dropped connection can take longer than the default wait of QTRY, hence the
        // 15 seconds. The label is compared only after the load has failed, since before that the
        // outcome is still open.
        QTRY_COMPARE_WITH_TIMEOUT(NetworkImageLoader::instance().peek(logo->url()).status,
                                  NetworkImageLoader::Status::Failed, 15000);
        QVERIFY(!logo->showsPicture());
        // Scaled from the asset with the size and mode the label is expected to use. Both images
        // are then converted to one format, because QImage compares images of different formats as
        // unequal.
        const QImage expected = QPixmap(assetFile(AppImages::logo))
                                    .scaled(80, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(logo->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), expected);
    }

    // Invoices of the local queues: the terminal's logo, the saved company
    // texts, the QR the terminal made for the sale (the spec of old left it
    // empty, which is no valid simplified invoice), the line blocks with
    // their options; "Print A4" tells the cashier instead of printing.
    void queuedInvoices_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("discount");
        // The sale is the same in both rows, with a discount of 2.0. Read from the offline queue
        // it shows as 2.00, from the pending queue as 0.
        QTest::newRow("offline queue") << int(InvoiceDetailsArgs::offlineQueue) << "2.00";
        QTest::newRow("pending queue") << int(InvoiceDetailsArgs::pendingQueue) << "0";
    }
    void queuedInvoices() {
        QFETCH(int, source);
        QFETCH(QString, discount);
        // The amounts fit together: 20.0 less the discount of 2.0 is 18.0, 15 percent of that is
        // 2.7, and the total is 20.7. They are set by hand, so changing one means changing the
        // others.
        InvoiceModel sale = saleFor(m_product, 31, 20.0);
        sale.discount = Number(2.0);
        sale.totalTax = Number(2.7);
        sale.totalIncludeTax = Number(20.7);
        (*sale.listInvoiceDetailsVm)[0].quantity = Number(2);
        (*sale.listInvoiceDetailsVm)[0].productSpecifications =
            std::vector<InvoiceProductSpecsEntity>{{Number(1), QStringLiteral("Big"), Number(2), Number(9)},
                                                   {Number(2), QStringLiteral("Sugar"), Number(0), Number(9)}};
        // The key that append() returns takes the place of the backend id when the view is opened.
        // The queue must match source, or the entry is not found.
        const QueueEntryKey key = queues().append(
            source == InvoiceDetailsArgs::offlineQueue ? InvoiceQueue::offline : InvoiceQueue::pending, sale);
        // Emptied just before the view opens, so the journal read below holds only what the screen
        // itself asked for.
        QVERIFY(m_sandbox->clearJournal());

        auto view = open(Routes::invoiceDetailsUsbView, key, source);
        QTRY_VERIFY(settled(*view));
        QVERIFY2(view->cubit().is<InvoiceDetailsStates::Success>(), qPrintable(view->cubit().stateText()));
        QTRY_VERIFY(view->captureTimer().isActive());
        const QWidget *area = view->captureArea();
        const auto *logo = area->findChild<QLabel *>("invoiceDetailsLogo");
        // Only a picture of some kind is asked for here, not which one.
        QVERIFY(logo && !logo->pixmap().isNull());
        QCOMPARE(text(area, "receiptCompanyName"), QStringLiteral("مطعم البيت"));
        QCOMPARE(text(area, "receiptCompanyAddress"), QStringLiteral("شارع الملك فهد"));
        QVERIFY(labelTexts(area->findChild<QWidget *>("receiptTaxNumber")).contains("311111111111113"));
        QVERIFY(labelTexts(area->findChild<QWidget *>("receiptPhone")).contains("0501234567"));
        const QString qr = area->findChild<QrCodeGenerator *>()->data();
        // The expected content comes from the same functions the terminal uses, fed with the sale
        // after a round trip through JSON.
        QCOMPARE(qr, OfflineInvoiceOperations::qrCodeContent(
                         OfflineInvoiceOperations::receiptOf(InvoiceModel::fromJson(sale.toJson()), DateTime::now())));
        QVERIFY(!qr.isEmpty());
        QCOMPARE(labelTexts(area->findChild<QWidget *>("receiptLine")),
                 (QStringList{QStringLiteral("2x ") + m_product.name, "20.0 SR"}));
        // Both options show 2x, the quantity of their line. The numbers stored with them, 2 for
        // one and 0 for the other, do not appear.
        QCOMPARE(labelTexts(area->findChild<QWidget *>("receiptLineOptions")), (QStringList{"Big 2x", "Sugar 2x"}));
        QCOMPARE(rowValue(area, "receiptTotalDiscount"), discount);
        QCOMPARE(rowValue(area, "receiptTotalNet"), QStringLiteral("20.70"));
        // Nothing was asked of the backend's API (the logo is a picture).
        for (const Json &entry : m_sandbox->journal())
            QVERIFY(!QString::fromStdString(entry.value("route", std::string())).startsWith(QStringLiteral("api/")));

        view->findChild<CustomBtn *>("invoiceDetailsPrintA4")->button()->click();
        // The notice is waited for first. Only then does the empty document list show that the
        // press ended without printing.
        QTRY_COMPARE(m_notifier.shown.size(), size_t(1));
        QCOMPARE(m_notifier.shown[0].kind, NotificationKind::Error);
        QCOMPARE(m_notifier.shown[0].message, currentS().a4InvoiceFromQueue());
        QVERIFY(m_printer.documents.empty());
    }

    // Details that cannot be shown end in the error view, without buttons.
    void errorView_data() {
        // 0 stands for the backend, and those rows need a fault. The queue rows leave the fault
        // empty, because a missing entry is enough.
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("code");
        QTest::newRow("offline entry gone") << int(InvoiceDetailsArgs::offlineQueue) << "" << -5;
        QTest::newRow("pending entry gone") << int(InvoiceDetailsArgs::pendingQueue) << "" << -5;
        QTest::newRow("answer that does not decode") << 0 << R"({"action":"malformed","path":"GetInvoiceById"})" << -7;
        // The JSON is valid, but TotalTax is a string where a number is expected. That gives the
        // same code, -7, as an answer that is no JSON at all.
        QTest::newRow("answer of the wrong shape")
            << 0 << R"({"action":"status","status":200,"body":{"TotalTax":"15"},"path":"GetInvoiceById"})" << -7;
        // The HTTP status itself becomes the failure code.
        QTest::newRow("server error") << 0 << R"({"action":"status","status":500,"path":"GetInvoiceById"})" << 500;
    }
    void errorView() {
        QFETCH(int, source);
        QFETCH(QString, fault);
        QFETCH(int, code);
        if (!fault.isEmpty())
            QVERIFY(m_sandbox->addFault(parseJson(fault)));
        // This test queues nothing and the store is new for each row, so key 3 finds no entry. For
        // the backend rows the fault decides the answer, whatever the id.
        auto view = open(Routes::invoiceDetailsUsbView, source == 0 ? 77 : 3, source);
        // Looked up before loading ends, so the error widget has to exist from the start and only
        // become visible later.
        auto *error = view->findChild<StateErrorWidget *>("invoiceDetailsError");
        QTRY_VERIFY(error->isVisible());
        QCOMPARE(error->failure().code, code);
        // The buttons and the receipt area belong to a successful load. In the error state neither
        // exists, so there is nothing to print or capture.
        QVERIFY(!view->findChild<CustomBtn *>("invoiceDetailsPrint"));
        QVERIFY(!view->captureArea());
    }

    // The variant screen: the QR only with content, the kitchen ticket only
    // while the setting is on; the capture waits 5 s there, 3 s on the other.
    void variantScreen_data() {
        QTest::addColumn<bool>("usb");
        QTest::addColumn<bool>("kitchenSetting");
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("qr");
        QTest::addColumn<bool>("kitchen");
        QTest::addColumn<int>("delay");
        const int backend = InvoiceDetailsArgs::backend;
        const int offline = InvoiceDetailsArgs::offlineQueue;
        // The screen opened from the rows ignores the setting: the kitchen ticket is there
        // although the setting is off. On the variant the setting decides, as the other rows show.
        QTest::newRow("rows' screen, setting off, queued") << true << false << offline << true << true << 3000;
        QTest::newRow("variant, setting off, backend") << false << false << backend << true << false << 5000;
        QTest::newRow("variant, setting off, queued") << false << false << offline << true << false << 5000;
        QTest::newRow("variant, setting on, queued") << false << true << offline << true << true << 5000;
    }
    void variantScreen() {
        QFETCH(bool, usb);
        QFETCH(bool, kitchenSetting);
        QFETCH(int, source);
        QFETCH(bool, qr);
        QFETCH(bool, kitchen);
        QFETCH(int, delay);
        // Set before the view is opened, since the receipt is built according to it. init() turns
        // it on again for the next row.
        AppVars::printKitchenInvoice = kitchenSetting;
        qint64 id = 0;
        if (source == InvoiceDetailsArgs::backend)
            id = postSale(10.0);
        else
            id = queues().append(InvoiceQueue::offline, saleFor(m_product, 41));
        auto view = open(usb ? Routes::invoiceDetailsUsbView : Routes::invoiceDetailsView, id, source);
        QTRY_VERIFY(view->cubit().is<InvoiceDetailsStates::Success>());
        // Reads the configured delay, so the test does not have to sit through 3 or 5 seconds.
        QCOMPARE(view->captureDelayMs(), delay);
        const QWidget *area = view->captureArea();
        QCOMPARE(bool(area->findChild<QrCodeGenerator *>()), qr);
        QCOMPARE(bool(area->findChild<KitchenOnlineInvoiceWidget *>()), kitchen);
        const auto *title = area->findChild<QLabel *>("receiptTitle");
        // The two screens also differ in their title font, which shows that the route led to the
        // right one.
        QCOMPARE(title->font().pixelSize(), usb ? 15 : 13);
        QCOMPARE(title->font().weight(), usb ? QFont::Black : QFont::Bold);
        // What the receipt area ends with.
        const QLayout *column = area->layout();
        // The kitchen ticket comes last when there is one, otherwise the QR. The last item of the
        // layout must be a widget and not a bare spacer, or widget() gives null.
        const QWidget *last = column->itemAt(column->count() - 1)->widget();
        if (kitchen)
            QVERIFY(qobject_cast<const KitchenOnlineInvoiceWidget *>(last));
        else if (qr)
            QVERIFY(qobject_cast<const QrCodeGenerator *>(last));
        else
            QCOMPARE(last->height(), 10);
    }

    // The kitchen ticket of invoice details.
    void kitchenTicket_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("total");
        // With no lines the sum still prints with a decimal, as 0.0.
        QTest::newRow("no lines") << "[]" << QStringList{} << QStringList{} << "0.0";
        // The total adds up quantities, not prices: 2 and 1.5 make 3.5. The options of the tea
        // take its quantity, so both read 2x whatever their price.
        QTest::newRow("two lines, options on one")
            << R"([{"Quantity":2,"ProductName":"Tea","ProductPrice":5,
                   "Specifications":[{"Name":"Big","Price":1},{"Name":"Mint","Price":0}]},
                  {"Quantity":1.5,"ProductName":"Rice","ProductPrice":7.25}])"
            << QStringList{"2x Tea", "1.5x Rice"} << QStringList{"Big 2x", "Mint 2x"} << "3.5";
        // A missing quantity leaves nothing before the x and counts as 0 in the total, and a
        // missing name leaves nothing after the space.
        QTest::newRow("a line without quantity or name")
            << R"([{"ProductPrice":3}])" << QStringList{"x "} << QStringList{} << "0.0";
    }
    void kitchenTicket() {
        QFETCH(QString, lines);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, options);
        QFETCH(QString, total);
        InvoiceDetailsEntity d;
        // An empty list and not an unset one, so the row without lines still passes a list to the
        // ticket.
        d.orderDetailsVm = std::vector<OrderDetailsVmEntity>{};
        for (const Json &l : parseJson(lines)) {
            OrderDetailsVmEntity line;
            // Keys absent from the data leave the field unset, which is what the last row is
            // about. ProductPrice is read without such a check, so each line in the data must have
            // it.
            if (l.contains("Quantity"))
                line.quantity = Number::fromJson(l["Quantity"]);
            if (l.contains("ProductName"))
                line.productName = QString::fromStdString(l["ProductName"].get<std::string>());
            line.productPrice = Number::fromJson(l["ProductPrice"]);
            if (l.contains("Specifications")) {
                std::vector<SpecificationsEntity> specs;
                for (const Json &s : l["Specifications"])
                    specs.push_back({std::nullopt, QString::fromStdString(s["Name"].get<std::string>()),
                                     Number::fromJson(s["Price"])});
                line.specifications = specs;
            }
            d.orderDetailsVm->push_back(line);
        }
        // Built straight from the entity, with no view, backend or show(): its children can be
        // searched as soon as it is constructed.
        KitchenOnlineInvoiceWidget ticket(d);
        QStringList shownTitles;
        for (const QWidget *row : ticket.findChildren<QWidget *>("kitchenLine"))
            shownTitles << labelTexts(row).first();
        QCOMPARE(shownTitles, titles);
        QStringList shownOptions;
        // The options of all lines are gathered into one list, in line order, so an option cannot
        // be told apart by its line here.
        for (const QWidget *list : ticket.findChildren<QWidget *>("kitchenLineOptions")) {
            QCOMPARE(list->layoutDirection(), Qt::RightToLeft);
            shownOptions << labelTexts(list);
        }
        QCOMPARE(shownOptions, options);
        QCOMPARE(rowValue(&ticket, "kitchenTotalQuantity"), total);
        QVERIFY(ticket.findChild<QLabel *>("receiptLogo"));
        // Unlike the receipt, the ticket has a logo but no QR.
        QVERIFY(!ticket.findChild<QrCodeGenerator *>());
    }
};

// The test class is declared in a .cpp file, so the moc output included below is needed for its
// slots to be found and run.
QTEST_MAIN(TestOnlineDetailsScreen)
#include "test_online_details_screen.moc"
