// SPDX-License-Identifier: Apache-2.0
// The backend address of a first run: the typed text made into a base
// address, the check of an address over real HTTP (the sandbox, a closed
// port, a server that never answers, servers that answer something else),
// and keeping the address in the configuration file.

#include "core/service/backend_probe.h"
#include "core/shared/json/json.h"
#include "core/utils/app_config.h"
#include "support/await_task.h"
#include "support/sandbox_process.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

QUrl localBase(quint16 port) {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
}

// A port on which nothing listens (taken, then given back).
quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace

Q_DECLARE_METATYPE(tolvi::BackendCheck)

class TestBackendAddress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void addressFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("host and port") << "127.0.0.1:5080"
                                       << "http://127.0.0.1:5080/";
        QTest::newRow("spaces around") << "  pos.example.com  "
                                       << "http://pos.example.com/";
        QTest::newRow("https with a path") << "https://pos.example.com/api"
                                           << "https://pos.example.com/api/";
        QTest::newRow("trailing slash kept") << "http://10.0.0.5:8080/pos/"
                                             << "http://10.0.0.5:8080/pos/";
        QTest::newRow("query and fragment dropped") << "http://h/x?y=1#z"
                                                    << "http://h/x/";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blank") << "   "
                               << "";
        QTest::newRow("no host") << "http://"
                                 << "";
        QTest::newRow("other scheme") << "ftp://pos.example.com/"
                                      << "";
        QTest::newRow("file") << "file:///etc/passwd"
                              << "";
        QTest::newRow("spaces inside") << "pos example com"
                                       << "";
    }
    void addressFromText() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(backendAddressFromText(text).toString(), expected);
    }

    // The sandbox is this backend; the same sandbox told to answer its
    // sign-in endpoint with a web page or to drop the connection is not.
    void checkAgainstSandbox_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<BackendCheck>("expected");
        QTest::newRow("the backend") << "" << BackendCheck::ok;
        QTest::newRow("web page instead")
            << R"({"action":"html","status":404,"path":"Token"})" << BackendCheck::notThisBackend;
        QTest::newRow("server error") << R"({"action":"status","status":500,"path":"Token"})"
                                      << BackendCheck::notThisBackend;
        QTest::newRow("not JSON") << R"({"action":"malformed","path":"Token"})" << BackendCheck::notThisBackend;
        QTest::newRow("connection dropped") << R"({"action":"drop","path":"Token"})" << BackendCheck::noAnswer;
    }
    void checkAgainstSandbox() {
        QFETCH(QString, fault);
        QFETCH(BackendCheck, expected);
        SandboxProcess sandbox;
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        if (!fault.isEmpty())
            QVERIFY(sandbox.addFault(parseJson(fault)));
        QCOMPARE(awaitTask(checkBackendAddress(sandbox.baseUrl(), 10000)), expected);
        // The check only tries the sign-in endpoint (the network layer may
        // send it once more after a dropped connection).
        const Json journal = sandbox.journal();
        QVERIFY(!journal.empty());
        for (const Json &entry : journal) {
            QCOMPARE(entry.value("route", std::string()), std::string("Token"));
            QCOMPARE(entry.value("method", std::string()), std::string("POST"));
        }
    }

    void unreachable() {
        QCOMPARE(awaitTask(checkBackendAddress(localBase(closedPort()), 10000)), BackendCheck::noAnswer);
    }

    // Accepts the connection, reads the request and never answers: the
    // check gives up after its time-out.
    void silentServer() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QList<QTcpSocket *> held;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket *s = server.nextPendingConnection())
                held.append(s);
        });
        QCOMPARE(awaitTask(checkBackendAddress(localBase(server.serverPort()), 300)), BackendCheck::noAnswer);
        QVERIFY(!held.isEmpty());
    }

    // Other web servers: one that knows no "Token", one that answers 200 to
    // everything, one that answers 400 without the sign-in error.
    void otherServers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::newRow("404 page") << 404 << QByteArray("<html><body>Not found</body></html>")
                                  << QByteArray("text/html");
        QTest::newRow("200 page") << 200 << QByteArray("<html><body>Welcome</body></html>") << QByteArray("text/html");
        QTest::newRow("200 JSON") << 200 << QByteArray(R"({"error":"invalid_grant"})")
                                  << QByteArray("application/json");
        QTest::newRow("400 JSON without error")
            << 400 << QByteArray(R"({"message":"bad"})") << QByteArray("application/json");
        QTest::newRow("400 JSON array") << 400 << QByteArray(R"(["error"])") << QByteArray("application/json");
    }
    void otherServers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QHttpServer server;
        server.route(QStringLiteral("/Token"), [&](const QHttpServerRequest &) {
            return QHttpServerResponse(contentType, body, QHttpServerResponse::StatusCode(status));
        });
        server.route(QStringLiteral("/"), [&](const QHttpServerRequest &) {
            return QHttpServerResponse(contentType, body, QHttpServerResponse::StatusCode(status));
        });
        const quint16 port = server.listen(QHostAddress::LocalHost, 0);
        QVERIFY(port != 0);
        QCOMPARE(awaitTask(checkBackendAddress(localBase(port), 10000)), BackendCheck::notThisBackend);
    }

    // The address goes into [backend] baseUrl of the configuration file,
    // next to what the file held; the next start reads it from there.
    void keptInConfigurationFile() {
        const QString path = AppConfig::filePath();
        QVERIFY(path.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
        QFile::remove(path);
        QVERIFY(AppConfig::load({}).backendBaseUrl.isEmpty());
        {
            QSettings file(path, QSettings::IniFormat);
            file.setValue(QStringLiteral("website/url"), QStringLiteral("https://site.example/"));
            file.setValue(QStringLiteral("logging/state"), false);
        }
        QVERIFY(AppConfig::saveBackendUrl(QUrl(QStringLiteral("http://10.1.2.3:8080/pos/"))));
        const AppConfig config = AppConfig::load({});
        QCOMPARE(config.backendBaseUrl, QUrl(QStringLiteral("http://10.1.2.3:8080/pos/")));
        QCOMPARE(config.websiteUrl, QUrl(QStringLiteral("https://site.example/")));
        QSettings file(path, QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("logging/state")).toBool(), false);
        // The command line still wins over the file.
        QCOMPARE(AppConfig::load(
                     {QStringLiteral("tolvi"), QStringLiteral("--backend-url"), QStringLiteral("http://other:1/")})
                     .backendBaseUrl,
                 QUrl(QStringLiteral("http://other:1/")));
        QFile::remove(path);
    }
};

QTEST_MAIN(TestBackendAddress)
#include "test_backend_address.moc"
