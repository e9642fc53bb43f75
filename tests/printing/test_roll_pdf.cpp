// SPDX-License-Identifier: Apache-2.0
// The receipt roll page as the print service draws it, written as PDF by
// Qt's print engine (what CUPS is handed) and read back with the
// command-line tools: one page 80 mm wide whose height follows the picture,
// the picture kept whole (no lossy compression: the QR on the printed page
// reads back).

#include "core/printing/roll_pdf.h"
#include "core/printing/ui/print_service.h"
#include "pdf_tools.h"
#include "qr_picture.h"
#include "support/missing_tool.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

class TestRollPdf : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QString missing;
        if (!haveTools(&missing))
            TOLVI_SKIP_MISSING(missing + QStringLiteral(" is not installed"));
    }

    void rollPage_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<double>("margin");
        QTest::addColumn<double>("pageHeight"); // points, as pdfinfo reads it
        // The page is 227 points wide (80 mm in whole points); the picture
        // fills the width between the margins, the height follows.
        QTest::newRow("phone receipt, 5 pt margins") << QSize(360, 1400) << 5.0 << 854.0;    // 217 / 360 * 1400 + 10
        QTest::newRow("tablet receipt, 25 pt margins") << QSize(280, 1400) << 25.0 << 935.0; // 177 * 5 + 50
        QTest::newRow("very long strip (no page bound)") << QSize(360, 9000) << 5.0 << 5435.0;
        QTest::newRow("picture narrower than the roll is enlarged") << QSize(150, 300) << 5.0 << 444.0;
    }
    void rollPage() {
        QFETCH(QSize, picture);
        QFETCH(double, margin);
        QFETCH(double, pageHeight);
        const QString text = QStringLiteral("AROLLPAGE%1x%2").arg(picture.width()).arg(picture.height());
        const QImage image = qrPicture(text, picture);
        const RollPdf::Layout layout = RollPdf::layout(picture, margin);
        PrintDocument document;
        document.pageSize = layout.pageSize;
        document.drawPage = [image, layout](QPainter &painter, int) { RollPdf::paint(painter, image, layout); };

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("roll.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QVERIFY(PrintService::render(document, printer));
        const PdfFacts f = readPdf(path, dir.path());
        QVERIFY(f.checked);
        QCOMPARE(f.pages, 1);
        QCOMPARE(f.pageSizePoints.width(), 227.0);
        QVERIFY2(qAbs(f.pageSizePoints.height() - pageHeight) <= 1.0,
                 qPrintable(QString::number(f.pageSizePoints.height())));
        QCOMPARE(f.title, QStringLiteral("Document"));
        // The picture is embedded once, pixel for pixel, not as JPEG.
        QCOMPARE(f.images.size(), 1);
        QVERIFY2(!f.images.first().endsWith(QLatin1String("jpeg")), qPrintable(f.images.first()));
        QCOMPARE(f.firstImage.convertToFormat(QImage::Format_RGB32), image);
        QCOMPARE(f.qr, text);

        // The layout the printer is given is the same page.
        QCOMPARE(layout.pageSize.sizePoints().width(), 227);
        QCOMPARE(layout.pictureRect.left(), margin);
        QCOMPARE(layout.pictureRect.top(), margin);
        QCOMPARE(layout.pictureRect.width() + 2 * margin, 227.0);
    }

    // Nothing to draw: a page of the margins alone, and no picture on it.
    void nullPictureDrawsNothing() {
        const RollPdf::Layout layout = RollPdf::layout(QSize(), 5);
        QCOMPARE(layout.pictureRect.height(), 0.0);
        QImage page(layout.pageSize.sizePoints(), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        RollPdf::paint(painter, QImage(), layout);
        painter.end();
        QCOMPARE(page.pixelColor(page.width() / 2, page.height() / 2), QColor(Qt::white));
    }
};

QTEST_MAIN(TestRollPdf)
#include "test_roll_pdf.moc"
