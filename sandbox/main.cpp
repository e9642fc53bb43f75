// SPDX-License-Identifier: Apache-2.0
// tolvi-sandbox: a stand-in for the vendor's REST backend of tolvi, serving a
// seeded demo restaurant over HTTP with fault injection and a request journal.

#include "accounts.h"
#include "admin.h"
#include "api.h"
#include "auth.h"
#include "catalogue.h"
#include "faults.h"
#include "held_connections.h"
#include "invoices.h"
#include "journal.h"
#include "options.h"
#include "seed.h"
#include "server.h"
#include "signal_watcher.h"
#include "site_urls.h"
#include "storage.h"

#include <QCoreApplication>

#include <cstdio>

using namespace sandbox;

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tolvi-sandbox"));
    QCoreApplication::setApplicationVersion(QStringLiteral("0.1.0"));

    Options options;
    QString error;
    if (!parseOptions(QCoreApplication::arguments(), options, &error)) {
        std::fprintf(stderr, "tolvi-sandbox: %s\n", qPrintable(error));
        return 2;
    }

    SignalWatcher signalWatcher;
    QObject::connect(&signalWatcher, &SignalWatcher::stopRequested, &app, &QCoreApplication::quit);

    try {
        Storage storage(options.dataDir);
        storage.open();
        if (!storage.isSeeded())
            seedDatabase(storage, options.seed);

        SiteUrls urls;
        urls.basePath = options.basePath;
        Auth auth(storage, options.tokenLifetime);
        if (options.expireTokens)
            auth.expireAll();
        Catalogue catalogue(storage, urls);
        Accounts accounts(storage, auth, urls);
        Invoices invoices(storage, catalogue, urls);
        Api api(auth, accounts, catalogue, invoices);

        FaultInjector faults;
        for (const Json &rule : options.faults)
            faults.add(FaultInjector::parse(rule));
        Journal journal;
        HeldConnections held;
        Admin admin(faults, journal, auth, held, catalogue);
        SandboxServer server(api, admin, faults, journal, held, options.basePath, options.quiet);

        const quint16 port = server.listen(options.host, options.port);
        if (port == 0) {
            std::fprintf(stderr, "tolvi-sandbox: cannot listen on %s port %u\n", qPrintable(options.host.toString()),
                         unsigned(options.port));
            return 1;
        }
        const QString host = options.host.protocol() == QAbstractSocket::IPv6Protocol
                                 ? QLatin1Char('[') + options.host.toString() + QLatin1Char(']')
                                 : options.host.toString();
        urls.origin = QStringLiteral("http://%1:%2").arg(host).arg(port);
        std::printf("listening on %s\n", qPrintable(urls.base()));
        std::fflush(stdout);
        const int code = QCoreApplication::exec();
        if (!options.quiet)
            std::fprintf(stderr, "tolvi-sandbox: stopped\n");
        return code;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tolvi-sandbox: %s\n", e.what());
        return 1;
    }
}
