// SPDX-License-Identifier: Apache-2.0
// tolvi-virtual-printer --port N --out DIR [--fault no-paper|slow|drop] [--fault-jobs N] [--slow-ms MS]
//
// A receipt printer without hardware: listens on 127.0.0.1:N (0 picks a free
// port), prints "listening on PORT" once ready, and writes each cut page to
// DIR as page-NNNN.png. A fault applies to the first --fault-jobs
// connections (1 by default); later ones print normally.

#include "virtual_printer.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

using namespace tolvi::sandbox;

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("A stand-in ESC/POS receipt printer writing PNG pages."));
    cli.addHelpOption();
    cli.addOption({QStringLiteral("port"), QStringLiteral("TCP port on 127.0.0.1 (0: any free one)."),
                   QStringLiteral("N"), QStringLiteral("9100")});
    cli.addOption({QStringLiteral("out"), QStringLiteral("Folder for the pages."), QStringLiteral("DIR")});
    cli.addOption({QStringLiteral("fault"), QStringLiteral("no-paper, slow or drop."), QStringLiteral("KIND")});
    cli.addOption({QStringLiteral("fault-jobs"), QStringLiteral("How many connections the fault hits (1)."),
                   QStringLiteral("N"), QStringLiteral("1")});
    cli.addOption({QStringLiteral("slow-ms"), QStringLiteral("How long a slow printer reads nothing (10000)."),
                   QStringLiteral("MS"), QStringLiteral("10000")});
    cli.process(app);

    PrinterOptions options;
    options.outDir = cli.value(QStringLiteral("out"));
    if (options.outDir.isEmpty()) {
        std::fputs("tolvi-virtual-printer: --out DIR is required\n", stderr);
        return 2;
    }
    const QString fault = cli.value(QStringLiteral("fault"));
    if (fault == QLatin1String("no-paper"))
        options.fault = PrinterFault::NoPaper;
    else if (fault == QLatin1String("slow"))
        options.fault = PrinterFault::Slow;
    else if (fault == QLatin1String("drop"))
        options.fault = PrinterFault::Drop;
    else if (!fault.isEmpty()) {
        std::fprintf(stderr, "tolvi-virtual-printer: unknown fault \"%s\"\n", qPrintable(fault));
        return 2;
    }
    options.faultJobs = cli.value(QStringLiteral("fault-jobs")).toInt();
    options.slowMs = cli.value(QStringLiteral("slow-ms")).toInt();
    bool portOk = false;
    const uint port = cli.value(QStringLiteral("port")).toUInt(&portOk);
    if (!portOk || port > 65535) {
        std::fputs("tolvi-virtual-printer: --port must be 0..65535\n", stderr);
        return 2;
    }

    VirtualPrinter printer(options);
    if (!printer.listen(quint16(port))) {
        std::fprintf(stderr, "tolvi-virtual-printer: cannot listen on port %u: %s\n", port,
                     qPrintable(printer.errorString()));
        return 1;
    }
    std::printf("listening on %u\n", unsigned(printer.port()));
    std::fflush(stdout);
    return app.exec();
}
