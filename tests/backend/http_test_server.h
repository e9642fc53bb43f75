// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTcpServer>
#include <QUrl>

#include <functional>
#include <optional>

namespace tolvi::test {

// One request as it arrived on the wire.
struct RecordedRequest {
    QByteArray method;
    QByteArray target; // path and query, as sent
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray path() const { return target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?')); }
    QByteArray query() const { return target.indexOf('?') < 0 ? QByteArray() : target.mid(target.indexOf('?') + 1); }
    // Every value of a header (name compared case-insensitively).
    QList<QByteArray> headerValues(const QByteArray &name) const;
    std::optional<QByteArray> header(const QByteArray &name) const;
};

struct CannedResponse {
    int status = 200;
    QByteArray reason = "OK";
    QByteArray contentType = "application/json; charset=utf-8";
    QByteArray body = "{}";
    // Further headers, written as given.
    QList<QPair<QByteArray, QByteArray>> headers;
    // Read the request and never answer.
    bool silent = false;
};

// A small HTTP/1.1 server on 127.0.0.1 that records every request and
// answers with a canned response (or not at all).
class HttpTestServer : public QObject {
public:
    HttpTestServer();
    quint16 port() const { return m_server.serverPort(); }
    QUrl url(const QString &path = QStringLiteral("/")) const;

    void respondWith(CannedResponse response) {
        m_responder = [response](const RecordedRequest &) { return response; };
    }
    void respondWith(std::function<CannedResponse(const RecordedRequest &)> responder) {
        m_responder = std::move(responder);
    }
    const QList<RecordedRequest> &requests() const { return m_requests; }
    void clear() { m_requests.clear(); }

private:
    void onConnection();
    QTcpServer m_server;
    std::function<CannedResponse(const RecordedRequest &)> m_responder;
    QList<RecordedRequest> m_requests;
};

// A listening socket on 127.0.0.1 that never accepts: the kernel completes
// connections into its backlog and buffers what they send until the buffer
// is full. With fillBacklog() further connections are never completed.
class SilentListener {
public:
    SilentListener();
    ~SilentListener();
    quint16 port() const { return m_port; }
    QUrl url(const QString &path = QStringLiteral("/")) const;
    // Completes one connection so that the backlog (of one) is full: later
    // connection attempts stay unanswered.
    void fillBacklog();

private:
    int m_fd = -1;
    QList<int> m_clients;
    quint16 m_port = 0;
};

} // namespace tolvi::test
