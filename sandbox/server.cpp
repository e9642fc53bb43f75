// SPDX-License-Identifier: Apache-2.0
#include "server.h"

#include "admin.h"
#include "api.h"
#include "faults.h"
#include "held_connections.h"
#include "journal.h"

#include <QHttpServerRequest>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace sandbox {

namespace {

// Answers HTTP requests by writing straight to the socket, which is what lets a reply be late, cut
// short or absent. handleRequest copies the Qt request into a plain HttpRequest, and admin calls
// are answered there and then. Any other request first gets a journal entry, whose sequence number
// ties its later outcome to it, and then a fault decision. Without a fault action the API produces
// the reply; otherwise the chosen action replaces, truncates or withholds it. Complete replies
// pass through answerLater, which sends at once or from a timer and records the outcome only when
// that moment comes.
QByteArray methodName(QHttpServerRequest::Method method) {
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Connect: return "CONNECT";
    case QHttpServerRequest::Method::Trace: return "TRACE";
    default: return "UNKNOWN";
    }
}

// The path below the base path, without leading "/" and with repeated "/"
// collapsed, as the terminal joins its base address and the endpoint paths.
void locate(HttpRequest &request, const QString &basePath) {
    QString rest;
    // With base "/pos/", the path "/pos" lacks the final slash and fails this test, but the second
    // one accepts it with an empty route. A path outside the base returns early, leaving route and
    // underBase as they were.
    if (request.path.startsWith(basePath))
        rest = request.path.mid(basePath.size());
    else if (request.path + QLatin1Char('/') != basePath)
        return;
    // One pass is not enough: it turns "///" into "//", so the replacement repeats until no pair
    // is left. "/pos//a///b" ends up as the route "a/b".
    while (rest.contains(QLatin1String("//")))
        rest.replace(QLatin1String("//"), QLatin1String("/"));
    while (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    request.route = rest;
    request.underBase = true;
}

void write(QTcpSocket *socket, const HttpReply &reply, bool close) {
    socket->write(serialise(reply, close));
    // disconnectFromHost() lets the bytes queued by write() go out before it closes, whereas
    // abort() would discard them.
    if (close)
        socket->disconnectFromHost();
}

} // namespace

// The collaborators are kept as references, so they must outlive the server.
SandboxServer::SandboxServer(Api &api, Admin &admin, FaultInjector &faults, Journal &journal, HeldConnections &held,
                             const QString &basePath, bool quiet)
    : m_api(api), m_admin(admin), m_faults(faults), m_journal(journal), m_held(held), m_basePath(basePath),
      m_quiet(quiet) {}

// The result holds its own values, because a delayed answer still needs the request after
// handleRequest has returned.
HttpRequest SandboxServer::copyRequest(const QHttpServerRequest &request) const {
    HttpRequest r;
    r.method = methodName(request.method());
    const QUrl url = request.url();
    r.path = url.path();
    // The query stays percent-encoded until it is split, so an escaped "&" (%26) inside a value is
    // not mistaken for a separator.
    r.rawQuery = url.query(QUrl::FullyEncoded).toLatin1();
    r.query = decodeForm(r.rawQuery);
    r.headers = request.headers();
    // Names compare without regard to case, and the stable sort keeps repeated headers in the
    // order they arrived.
    std::stable_sort(r.headers.begin(), r.headers.end(),
                     [](const auto &a, const auto &b) { return a.first.toLower() < b.first.toLower(); });
    r.body = request.body();
    locate(r, m_basePath);
    return r;
}

bool SandboxServer::handleRequest(const QHttpServerRequest &qtRequest, QTcpSocket *socket) {
    const HttpRequest request = copyRequest(qtRequest);
    // Tested before the journal and the fault rules, so admin calls are neither recorded nor
    // disturbed by a fault.
    if (Admin::isAdminPath(request.path)) {
        write(socket, m_admin.handle(request), request.wantsClose());
        return true;
    }

    const qint64 seq = m_journal.record(request);
    const std::optional<FaultDecision> fault = m_faults.decide(request);
    // A decision may carry only a delay with action None. The API then runs immediately and just
    // the sending waits, so its effects are in place before the client hears of them.
    if (!fault || fault->action == FaultAction::None) {
        const HttpReply reply = m_api.handle(request);
        answerLater(socket, seq, request, reply, fault ? fault->delayMs : 0, QStringLiteral("answered"));
        return true;
    }
    switch (fault->action) {
    case FaultAction::Status:
    case FaultAction::Html:
    case FaultAction::Malformed:
        // The API is not called on this path: the fault's own reply stands in for its answer.
        answerLater(socket, seq, request, fault->reply, fault->delayMs, actionName(fault->action));
        break;
    case FaultAction::Drop: {
        m_journal.setOutcome(seq, std::nullopt, QStringLiteral("drop"));
        log(request, QStringLiteral("dropped"));
        // Closed from the event loop, after the server has finished with this request.
        QTimer::singleShot(fault->delayMs, socket, [socket] { socket->abort(); });
        break;
    }
    case FaultAction::Truncate: {
        // The request is handled; its answer stops halfway through the body.
        const HttpReply reply = m_api.handle(request);
        QByteArray bytes = serialise(reply, true);
        // Only body bytes are cut, counting from the end, so the headers stay whole. A body of 101
        // bytes loses 51 and keeps the first 50.
        bytes.chop(reply.body.size() - reply.body.size() / 2);
        m_journal.setOutcome(seq, reply.status, QStringLiteral("truncate"));
        log(request, QString::number(reply.status) + QStringLiteral(" cut halfway (fault: truncate)"));
        // The socket is also the timer's context object, so the callback does not run if the
        // socket is deleted first.
        QTimer::singleShot(fault->delayMs, socket, [socket, bytes] {
            socket->write(bytes);
            socket->disconnectFromHost();
        });
        break;
    }
    case FaultAction::Hang:
        m_journal.setOutcome(seq, std::nullopt, QStringLiteral("hang"));
        log(request, QStringLiteral("held without answer"));
        m_held.hold(socket);
        break;
    case FaultAction::None: break;
    }
    return true;
}

void SandboxServer::answerLater(QTcpSocket *socket, qint64 seq, const HttpRequest &request, const HttpReply &reply,
                                int delayMs, const QString &outcome) {
    const bool close = request.wantsClose();
    const QString summary =
        QString::number(reply.status) +
        (outcome == QLatin1String("answered") ? QString() : QStringLiteral(" (fault: ") + outcome + QLatin1Char(')'));
    // The connection may be gone, and its socket deleted, before a delayed
    // answer is due: the request was handled all the same, and the journal
    // says that its answer never left.
    const QPointer<QTcpSocket> guarded(socket);
    // Everything is captured by value, since the referenced arguments end with handleRequest while
    // the timer may fire much later.
    auto send = [this, guarded, seq, request, reply, close, outcome, summary] {
        QTcpSocket *socket = guarded.data();
        if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
            m_journal.setOutcome(seq, std::nullopt, QStringLiteral("client gone"));
            return;
        }
        write(socket, reply, close);
        m_journal.setOutcome(seq, reply.status, outcome);
        log(request, summary);
    };
    // Without a delay the answer is written before handleRequest returns. Otherwise the server is
    // the timer's context, so a pending answer is dropped with it.
    if (delayMs <= 0)
        send();
    else
        QTimer::singleShot(delayMs, this, send);
}

void SandboxServer::missingHandler(const QHttpServerRequest &, QTcpSocket *socket) {
    // Not reached: every request is handled above.
    write(socket, HttpReply::message(404, QStringLiteral("Not found.")), true);
}

void SandboxServer::log(const HttpRequest &request, const QString &result) const {
    if (m_quiet)
        return;
    const QByteArray target =
        request.path.toUtf8() + (request.rawQuery.isEmpty() ? QByteArray() : "?" + request.rawQuery);
    std::fprintf(stderr, "%s %s -> %s\n", request.method.constData(), target.constData(), qPrintable(result));
}

} // namespace sandbox
