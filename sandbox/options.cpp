// SPDX-License-Identifier: Apache-2.0
#include "options.h"

#include "faults.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace sandbox {

bool parseOptions(const QStringList &arguments, Options &options, QString *error) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Stand-in for tolvi's REST backend: a demo restaurant over HTTP, with fault injection and a request journal.\n"
        "The first line on standard output is \"listening on <base address>\"."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Address to listen on (default 127.0.0.1)."),
                                  QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port; 0 picks a free one (default 5080)."),
                                  QStringLiteral("n"), QStringLiteral("5080"));
    const QCommandLineOption data(
        QStringLiteral("data"), QStringLiteral("Folder for the database and pictures; created and seeded when empty."),
        QStringLiteral("dir"));
    const QCommandLineOption base(QStringLiteral("base-path"), QStringLiteral("Path prefix of the API (default /)."),
                                  QStringLiteral("path"), QStringLiteral("/"));
    const QCommandLineOption lifetime(QStringLiteral("token-lifetime"),
                                      QStringLiteral("Lifetime of access tokens in seconds (default 86400)."),
                                      QStringLiteral("seconds"), QStringLiteral("86400"));
    const QCommandLineOption seed(
        QStringLiteral("seed"),
        QStringLiteral("Seed JSON for a fresh data folder, with its pictures in images/ beside it"
                       " (default: the built-in demo restaurant)."),
        QStringLiteral("file"));
    const QCommandLineOption fault(QStringLiteral("fault"),
                                   QStringLiteral("A fault rule as JSON, e.g. {\"action\":\"status\",\"status\":503,"
                                                  "\"path\":\"Token\"}; may be repeated."),
                                   QStringLiteral("json"));
    const QCommandLineOption latency(QStringLiteral("latency"),
                                     QStringLiteral("Delay every API answer by this many ms."), QStringLiteral("ms"));
    const QCommandLineOption expire(QStringLiteral("expire-tokens"),
                                    QStringLiteral("Expire every token already issued in the data folder."));
    const QCommandLineOption iterations(
        QStringLiteral("password-iterations"),
        QStringLiteral("PBKDF2 iterations for the seeded cashiers' passwords, at least 1000"
                       " (default: the seed's \"passwordIterations\")."),
        QStringLiteral("n"));
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("Do not log requests on standard error."));
    parser.addOptions({host, port, data, base, lifetime, seed, iterations, fault, latency, expire, quiet});
    parser.process(arguments);

    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().constFirst());
        return false;
    }
    if (!options.host.setAddress(parser.value(host))) {
        *error = QStringLiteral("--host needs an IP address");
        return false;
    }
    bool ok = false;
    const uint portValue = parser.value(port).toUInt(&ok);
    if (!ok || portValue > 65535) {
        *error = QStringLiteral("--port needs a number from 0 to 65535");
        return false;
    }
    options.port = quint16(portValue);

    options.dataDir = parser.isSet(data) ? parser.value(data)
                                         : QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                                               .filePath(QStringLiteral("tolvi-sandbox"));

    QString path = parser.value(base).trimmed();
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    if (!path.endsWith(QLatin1Char('/')))
        path.append(QLatin1Char('/'));
    if (path.contains(QLatin1String("//")) || path.startsWith(QLatin1String("/__admin/"))) {
        *error = QStringLiteral("--base-path must be a plain path such as /pos/");
        return false;
    }
    options.basePath = path;

    options.tokenLifetime = parser.value(lifetime).toInt(&ok);
    if (!ok || options.tokenLifetime < 1) {
        *error = QStringLiteral("--token-lifetime needs a number of seconds of at least 1");
        return false;
    }

    if (parser.isSet(seed)) {
        const QFileInfo file(parser.value(seed));
        options.seed.file = file.absoluteFilePath();
        options.seed.imagesDir = file.dir().filePath(QStringLiteral("images"));
    }
    if (parser.isSet(iterations)) {
        options.seed.passwordIterations = parser.value(iterations).toInt(&ok);
        if (!ok || options.seed.passwordIterations < kMinPasswordIterations) {
            *error = QStringLiteral("--password-iterations needs a number of at least %1").arg(kMinPasswordIterations);
            return false;
        }
    }

    for (const QString &text : parser.values(fault)) {
        const Json rule = Json::parse(text.toStdString(), nullptr, false);
        if (rule.is_discarded()) {
            *error = QStringLiteral("--fault needs a JSON object: %1").arg(text);
            return false;
        }
        options.faults.push_back(rule);
    }
    if (parser.isSet(latency)) {
        const int ms = parser.value(latency).toInt(&ok);
        if (!ok || ms < 0) {
            *error = QStringLiteral("--latency needs a number of milliseconds");
            return false;
        }
        options.faults.push_back(Json{{"action", "none"}, {"delay_ms", ms}});
    }
    // Checked here so that a wrong rule stops the start with its reason.
    try {
        for (const Json &rule : options.faults)
            FaultInjector::parse(rule);
    } catch (const BadRequest &e) {
        *error = QString::fromStdString(e.what());
        return false;
    }
    options.expireTokens = parser.isSet(expire);
    options.quiet = parser.isSet(quiet);
    return true;
}

} // namespace sandbox
