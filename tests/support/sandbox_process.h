// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/json.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace tolvi::test {

// Runs tolvi-sandbox (the stand-in backend; path from $TOLVI_SANDBOX) as a
// child process on a free port of 127.0.0.1 with a fresh data folder, and
// stops it when destroyed.
//
//   SandboxProcess sandbox;                         // or SandboxProcess sandbox({"--base-path", "/pos/"});
//   QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
//   QUrl base = sandbox.baseUrl();                  // "http://127.0.0.1:PORT/" (+ base path): the app's base address
//   QString token = sandbox.signIn();               // the demo cashier from the seed file
//   sandbox.addFault({{"action", "status"}, {"status", 503}, {"path", "GetAllCategories"}, {"count", 1}});
//   Json entries = sandbox.journal();               // every API request received, oldest first
//
// Fault rules (JSON, every key optional; the first matching rule that fires decides):
//   "action": "none" (delay only) | "status" (error status, JSON body) | "html" (error status, HTML page)
//             | "malformed" (200 with a body that is not JSON) | "drop" (close without answer)
//             | "hang" (never answer; released by reset())
//             | "truncate" (the normal answer's status and headers, then the connection closes halfway through
//               the body)
//   "status", "body" (JSON or text), "content_type", "path" (substring of the request path),
//   "query" (substring of the raw query, e.g. "Page=2&"), "method",
//   "delay_ms", "count" (fire N times, then retire), "rate" (fraction 0..1) with "seed" (repeatable).
// Journal entry: {"seq", "time", "method", "path", "route" (below the base path), "query" {name: value},
//   "rawQuery", "headers" {name: value}, "body" (password values shown as %2A%2A%2A), "status" (null when
//   none was sent), "outcome" ("answered", "pending", a fault's action, "client gone")}.
//
// Every call here is synchronous: the admin calls use a blocking socket with a
// 10 s limit and no event loop, so they work while a client request is pending.
class SandboxProcess {
public:
    using HeaderList = QList<QPair<QByteArray, QByteArray>>;

    struct Reply {
        int status = 0; // 0: no HTTP answer (connection failed, closed or timed out)
        HeaderList headers;
        QByteArray body;

        QByteArray header(QByteArrayView name) const; // case-insensitive
        Json json() const;                            // the body as JSON; null when it is not JSON
    };

    explicit SandboxProcess(const QStringList &extraArgs = {});
    ~SandboxProcess();
    SandboxProcess(const SandboxProcess &) = delete;
    SandboxProcess &operator=(const SandboxProcess &) = delete;

    bool isRunning() const;
    QString errorString() const; // why it did not start
    QUrl baseUrl() const;
    QUrl url(const QString &endpoint) const; // an endpoint path below the base address, e.g. "Token"
    QString dataDir() const;

    // The first cashier of the seed file (sandbox/seed/demo_restaurant.json).
    static QString demoEmail();
    static QString demoPassword();

    // Signs in over HTTP; answers the access token, or an empty text on failure.
    QString signIn(const QString &email = demoEmail(), const QString &password = demoPassword());

    // Admin calls; each answers false (with a warning naming the reason) when the call failed.
    bool addFault(const Json &rule);
    bool reset();        // clears every fault, closes connections held by "hang"
    bool expireTokens(); // every token issued so far answers 401 from now on
    // The back office changes a dish's sale price: the next product lists carry it.
    bool setPrice(qint64 productId, double salePrice);
    bool clearJournal();
    Json journal(); // array of entries; null when the call failed

    // One HTTP request. A target starting with "/" is taken from the server's
    // root (e.g. "/__admin/faults"); any other is below the base address
    // (e.g. "api/Category/GetAllCategories?x=1", already percent-encoded).
    Reply request(const QByteArray &method, const QString &target, const QByteArray &body = {},
                  const HeaderList &headers = {});

    // Stops the process with SIGTERM; true when it exited normally with status 0.
    bool stop();
    // Starts it again on the same port and data folder, with new extra arguments.
    bool restart(const QStringList &extraArgs = {});

private:
    bool start(const QStringList &args);

    QTemporaryDir m_dataDir;
    QProcess m_process;
    QUrl m_baseUrl;
    quint16 m_port = 0;
    QString m_error;
};

} // namespace tolvi::test
