// SPDX-License-Identifier: Apache-2.0
// Thermal printing figures, median and worst of 50 runs each:
//  - from the captured picture of a 30-line receipt with its kitchen ticket
//    to the printer's answer after the last byte (the virtual printer over
//    loopback TCP, which writes the pages as PNG files), at 80 and 58 mm;
//  - the raster conversion (scaling, threshold, GS v 0 bands) at several
//    picture heights, also per picture row, to show it grows linearly.
//   QT_QPA_PLATFORM=offscreen bench_thermal

#include "core/printing/thermal/thermal_printer.h"
#include "support/await_task.h"
#include "thermal/virtual_printer_process.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tolvi;
using namespace tolvi::test;

namespace {

constexpr int runs = 50;

struct Figures {
    double median;
    double worst;
};

Figures figures(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

// A receipt as the receipt screen captures it on a phone: 340 px wide, a
// header, 30 dish lines, totals and a QR-sized block.
QImage receiptPicture(int lines) {
    const int width = 340;
    const int height = 260 + lines * 24 + 260;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    QFont font = p.font();
    font.setPixelSize(14);
    p.setFont(font);
    p.drawText(QRect(0, 10, width, 30), Qt::AlignCenter, QStringLiteral("Simplified Tax Invoice"));
    p.drawText(QRect(0, 40, width, 30), Qt::AlignCenter, QStringLiteral("فاتورة ضريبية مبسطة"));
    for (int i = 0; i < lines; ++i) {
        const int y = 260 + i * 24;
        p.drawText(QRect(10, y, 200, 22), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Dish number %1").arg(i + 1));
        p.drawText(QRect(220, y, 110, 22), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1.50").arg(10 + i));
    }
    for (int i = 0; i < 25; ++i)
        for (int j = 0; j < 25; ++j)
            if ((i * 7 + j * 3) % 5 < 2)
                p.fillRect(95 + i * 6, height - 200 + j * 6, 6, 6, Qt::black);
    return image;
}

QString findPrinter() {
    const QString fromEnv = qEnvironmentVariable("TOLVI_VIRTUAL_PRINTER");
    return fromEnv.isEmpty() ? QStringLiteral(TOLVI_VIRTUAL_PRINTER_PATH) : fromEnv;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    qputenv("TOLVI_VIRTUAL_PRINTER", findPrinter().toLocal8Bit());

    const QImage receipt = receiptPicture(30);
    const QImage kitchen = receiptPicture(8);
    std::printf("Picture to the printer's answer after the last byte, receipt %dx%d px with a %dx%d px kitchen "
                "ticket:\n",
                receipt.width(), receipt.height(), kitchen.width(), kitchen.height());
    for (int dots : {escpos::dots80mm, escpos::dots58mm}) {
        VirtualPrinterProcess printer;
        if (!printer.isRunning()) {
            std::fprintf(stderr, "virtual printer: %s\n", qPrintable(printer.errorString()));
            return 1;
        }
        ThermalPrinter thermal({ThermalTarget::Transport::Network, printer.address(), dots});
        std::vector<double> ms;
        qsizetype bytes = 0;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer clock;
            clock.start();
            const ThermalOutcome out = awaitTask(thermal.print(receipt, kitchen));
            ms.push_back(double(clock.nsecsElapsed()) / 1e6);
            if (!out.ok()) {
                std::fprintf(stderr, "print failed: %s\n", qPrintable(out.message));
                return 1;
            }
        }
        bytes = escpos::receiptJob(receipt, kitchen, dots).size();
        const Figures f = figures(ms);
        std::printf("  %d dots (%s): median %7.2f ms, worst %7.2f ms; %lld bytes per job, %lld pages written\n", dots,
                    dots == escpos::dots80mm ? "80 mm" : "58 mm", f.median, f.worst, qlonglong(bytes),
                    qlonglong(printer.pages().size()));
    }

    std::printf("Raster conversion at 576 dots (scale, threshold, bands):\n");
    for (int lines : {10, 30, 60, 120, 240}) {
        const QImage picture = receiptPicture(lines);
        std::vector<double> ms;
        int rows = 0;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer clock;
            clock.start();
            const escpos::Raster raster = escpos::rasterize(picture, escpos::dots80mm);
            const QByteArray commands = escpos::rasterCommands(raster);
            ms.push_back(double(clock.nsecsElapsed()) / 1e6);
            rows = raster.height;
            if (commands.isEmpty())
                return 1;
        }
        const Figures f = figures(ms);
        std::printf("  picture %4d px high -> %5d rows: median %7.2f ms, worst %7.2f ms; %6.2f us per row\n",
                    picture.height(), rows, f.median, f.worst, f.median * 1000.0 / rows);
    }
    return 0;
}
