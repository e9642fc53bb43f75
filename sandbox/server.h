// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "http_message.h"

#include <QAbstractHttpServer>

namespace sandbox {

class Admin;
class Api;
class FaultInjector;
class HeldConnections;
class Journal;

// The HTTP side: copies each request, serves "/__admin/" calls, journals the
// others, lets the fault rules act on them and writes the answers itself, so
// an answer can be delayed, withheld or replaced by a closed connection.
class SandboxServer : public QAbstractHttpServer {
public:
    SandboxServer(Api &api, Admin &admin, FaultInjector &faults, Journal &journal, HeldConnections &held,
                  const QString &basePath, bool quiet);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    HttpRequest copyRequest(const QHttpServerRequest &request) const;
    void answerLater(QTcpSocket *socket, qint64 seq, const HttpRequest &request, const HttpReply &reply, int delayMs,
                     const QString &outcome);
    void log(const HttpRequest &request, const QString &result) const;

    Api &m_api;
    Admin &m_admin;
    FaultInjector &m_faults;
    Journal &m_journal;
    HeldConnections &m_held;
    QString m_basePath;
    bool m_quiet;
};

} // namespace sandbox
