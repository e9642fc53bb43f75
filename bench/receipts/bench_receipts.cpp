// SPDX-License-Identifier: Apache-2.0
// Receipts: building the e-invoice QR text and drawing the receipt with its
// QR; capturing the receipt screen of a 30-line sale and writing its roll
// page as the print service does (PrintService::render into Qt's PDF print
// engine, which is what CUPS is handed). Median and worst of 50 runs each
// (after two untimed runs), in milliseconds.
//   bench_receipts [runs, default 50]
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "core/helpers/app_vars.h"
#include "core/printing/ui/print_service.h"
#include "features/invoice_details/domain/offline_invoice_operations.h"
#include "features/invoice_details/presentation/pages/offline_invoice_details_view.h"
#include "features/invoice_details/presentation/printing/print_receipt.h"
#include "features/invoice_details/presentation/widgets/receipt_widgets.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "support/test_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace tolvi;
using namespace tolvi::test;

namespace {

OfflineInvoiceEntity saleOf(int lines) {
    OfflineInvoiceEntity invoice;
    for (int i = 0; i < lines; ++i) {
        OfflineInvoiceProductEntity p;
        p.productName = QStringLiteral("شاورما دجاج Chicken Shawarma %1").arg(i + 1);
        p.unitPrice = Number(12.5 + i);
        p.salePrice = Number(12.5 + i);
        p.quantity = 1 + i % 3;
        if (i % 2 == 0) {
            OfflineSpecificationDetailEntity o;
            o.name = QStringLiteral("Extra sauce");
            o.price = Number(1.5);
            p.specs.push_back({{o}, 1});
        }
        invoice.products.push_back(p);
    }
    invoice.paymentMethod = QStringLiteral("Cash");
    invoice.discountPercentage = 5;
    invoice.date = QStringLiteral("12-16-2026");
    invoice.saleTime = DateTime::now();
    return invoice;
}

// The first untimed run of the last timed(), for the record.
double coldMs = 0;

void report(const char *what, std::vector<double> ms, double budget) {
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    std::printf("  %-58s median %7.2f ms, worst %7.2f ms of %zu", what, median, ms.back(), ms.size());
    if (budget > 0)
        std::printf(" (budget %.0f ms)", budget);
    std::printf("\n");
    if (budget > 0)
        std::printf("  %-58s %7.2f ms, not counted\n", "  first run in the process", coldMs);
}

// Two untimed runs first, as a process that has been running for a while:
// the first fills the font database, the text shaper and the glyph caches;
// after it freed its big picture, the C library's allocator takes the next
// one from its heap instead (its mmap threshold rises), and that heap grows
// once, page by page, in the second.
constexpr int untimedRuns = 2;

std::vector<double> timed(int runs, const std::function<void()> &step) {
    QElapsedTimer cold;
    cold.start();
    step();
    coldMs = double(cold.nsecsElapsed()) / 1e6;
    for (int i = 1; i < untimedRuns; ++i)
        step();
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        step();
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return ms;
}

} // namespace

int main(int argc, char **argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 50;
    StoreFixture store;
    PosData pos;
    pos.companyName = QStringLiteral("مطعم البيت");
    pos.taxNumber = QStringLiteral("300000000000003");
    pos.phone = QStringLiteral("0500000000");
    AppVars::posData = pos;
    AppVars::isMobile = true;
    std::printf("bench_receipts (%s)\n", qPrintable(QGuiApplication::platformName()));

    const OfflineInvoiceEntity small = saleOf(3);
    report("QR text + receipt with its QR drawn (3 lines)",
           timed(runs,
                 [&] {
                     const QString qr = OfflineInvoiceOperations::qrCodeContent(small);
                     InvoiceOfflineWidget receipt(small, std::nullopt);
                     receipt.setFixedWidth(360);
                     receipt.adjustSize();
                     QImage image(receipt.size(), QImage::Format_RGB32);
                     image.fill(Qt::white);
                     receipt.render(&image);
                     if (qr.isEmpty() || image.isNull())
                         std::printf("  nothing drawn\n");
                 }),
           5);

    auto sale = std::make_shared<const OfflineInvoiceEntity>(saleOf(30));
    CartCubit cart;
    OfflineInvoiceDetailsView view(OfflineInvoiceDetailsView::Kind::Usb, sale, cart);
    view.resize(360, 800);
    view.show();
    QCoreApplication::processEvents();
    qint64 bytes = 0;
    QSize size;
    std::vector<double> captureMs, pdfMs;
    auto phase = [](std::vector<double> &into, const std::function<void()> &step) {
        QElapsedTimer clock;
        clock.start();
        step();
        into.push_back(double(clock.nsecsElapsed()) / 1e6);
    };
    // What "Print" does with the capture: the picture kept by the screen
    // goes onto the roll page as it is, drawn by the print service.
    QTemporaryDir pdfDir;
    const QString pdfPath = pdfDir.filePath(QStringLiteral("roll.pdf"));
    report("capture + roll PDF of the receipt screen (30 lines)",
           timed(runs,
                 [&] {
                     phase(captureMs, [&] { view.captureImage(); });
                     phase(pdfMs, [&] {
                         QPrinter printer(QPrinter::HighResolution);
                         printer.setOutputFormat(QPrinter::PdfFormat);
                         printer.setOutputFileName(pdfPath);
                         PrintService::render(receiptDocument(view.image(), view.printMarginPoints()), printer);
                     });
                     bytes = QFile(pdfPath).size();
                     size = view.image().size();
                 }),
           100);
    // The phases of the untimed runs are not counted either.
    captureMs.erase(captureMs.begin(), captureMs.begin() + untimedRuns);
    pdfMs.erase(pdfMs.begin(), pdfMs.begin() + untimedRuns);
    report("  of which the capture (drawing)", captureMs, 0);
    report("  of which the roll PDF (print service, Qt's PDF engine)", pdfMs, 0);
    std::printf("  (picture %dx%d, %lld bytes kept; as PNG %lld bytes; PDF %lld bytes)\n", size.width(), size.height(),
                qlonglong(view.image().sizeInBytes()), qlonglong(view.picture().size()), bytes);
    return 0;
}
