// SPDX-License-Identifier: Apache-2.0
// The print service against a private CUPS daemon whose queue "receipt"
// delivers to a listener of the test: the print dialog with its "print to
// this printer without asking" box, the remembered printer used without a
// dialog, a remembered printer that is gone bringing the dialog back, and a
// cancelled dialog printing nothing.

#include "core/printing/ui/print_service.h"
#include "pdf_tools.h"
#include "support/await_task.h"
#include "support/cups_fixture.h"
#include "support/missing_tool.h"
#include "support/test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

PrintDocument smallDocument() {
    PrintDocument d;
    d.jobName = QStringLiteral("Receipt 17");
    d.pageSize = QPageSize(QSizeF(80, 120), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    d.drawPage = [](QPainter &p, int) { p.fillRect(QRectF(10, 10, 100, 40), Qt::black); };
    return d;
}

QPrintDialog *openPrintDialog() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QPrintDialog *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

} // namespace

class TestPrintService : public QObject {
    Q_OBJECT
    std::unique_ptr<CupsFixture> m_cups;
    std::unique_ptr<StoreFixture> m_store;

private Q_SLOTS:
    void initTestCase() {
        // Before anything asks for printers: libcups reads CUPS_SERVER once.
        m_cups = std::make_unique<CupsFixture>();
        if (!m_cups->isReady())
            TOLVI_SKIP_MISSING(QStringLiteral("no private CUPS daemon: ") + m_cups->errorString());
        QTRY_VERIFY_WITH_TIMEOUT(QPrinterInfo::availablePrinterNames().contains(QStringLiteral("receipt")), 20000);
    }
    void cleanupTestCase() { m_cups.reset(); }
    void init() { m_store = std::make_unique<StoreFixture>(); }
    void cleanup() { m_store.reset(); }

    void printDialogAndRememberedPrinter_data() {
        QTest::addColumn<QString>("remembered"); // before printing
        QTest::addColumn<QString>("answer");     // in the dialog: "" (none shown), remember, print, cancel
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QString>("rememberedAfter");
        QTest::newRow("first print, box ticked") << ""
                                                 << "remember" << true << "receipt";
        QTest::newRow("first print, box left empty") << ""
                                                     << "print" << true << "";
        QTest::newRow("remembered printer: no dialog") << "receipt"
                                                       << "" << true << "receipt";
        QTest::newRow("remembered printer gone: dialog, ticked") << "gone"
                                                                 << "remember" << true << "receipt";
        QTest::newRow("remembered printer gone: dialog, not ticked") << "gone"
                                                                     << "print" << true << "";
        QTest::newRow("dialog cancelled: nothing printed") << ""
                                                           << "cancel" << false << "";
    }
    void printDialogAndRememberedPrinter() {
        QFETCH(QString, remembered);
        QFETCH(QString, answer);
        QFETCH(bool, printed);
        QFETCH(QString, rememberedAfter);
        if (!remembered.isEmpty())
            PrintService::rememberPrinter(remembered);
        const size_t jobsBefore = m_cups->jobs().size();

        PrintService service;
        QWidget parent;
        parent.show();
        QCoro::Task<PrintResult> task = service.print(smallDocument(), &parent);
        if (answer.isEmpty()) {
            // Straight to the printer: the call never waited for a dialog.
            QVERIFY(task.isReady());
            QVERIFY(!openPrintDialog());
        } else {
            QPrintDialog *dialog = nullptr;
            QTRY_VERIFY((dialog = openPrintDialog()));
            QVERIFY(!task.isReady());
            auto *box = dialog->findChild<QCheckBox *>(QString::fromLatin1(PrintService::rememberBoxName));
            QVERIFY(box);
            QVERIFY(!box->isChecked());
            if (answer == QLatin1String("cancel")) {
                dialog->reject();
            } else {
                // Choose the receipt printer in the dialog's list.
                bool chosen = false;
                for (QComboBox *combo : dialog->findChildren<QComboBox *>()) {
                    const int i = combo->findText(QStringLiteral("receipt"));
                    if (i >= 0) {
                        combo->setCurrentIndex(i);
                        chosen = true;
                    }
                }
                QVERIFY(chosen);
                box->setChecked(answer == QLatin1String("remember"));
                dialog->accept();
            }
        }
        const PrintResult result = awaitTask(std::move(task));
        QCOMPARE(result.outcome, printed ? PrintOutcome::Printed : PrintOutcome::Cancelled);
        QCOMPARE(PrintService::rememberedPrinter(), rememberedAfter);
        if (!printed) {
            QVERIFY(result.printer.isEmpty());
            QCOMPARE(m_cups->jobs().size(), jobsBefore);
            return;
        }
        QCOMPARE(result.printer, QStringLiteral("receipt"));
        // The printer received the document: one PDF page of the document's
        // size, named after the job.
        QTRY_COMPARE_WITH_TIMEOUT(m_cups->jobs().size(), jobsBefore + 1, 60000);
        const QByteArray job = m_cups->jobs().back();
        QVERIFY(job.startsWith("%PDF-"));
        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("job.pdf")), job));
        const PdfFacts f = readPdf(dir.filePath(QStringLiteral("job.pdf")), dir.path());
        QVERIFY(f.checked);
        QCOMPARE(f.pages, 1);
        QCOMPARE(f.pageSizePoints, QSizeF(227, 340)); // 80 x 120 mm in whole points
        QCOMPARE(f.title, QStringLiteral("Receipt 17"));
    }
};

QTEST_MAIN(TestPrintService)
#include "test_print_service.moc"
