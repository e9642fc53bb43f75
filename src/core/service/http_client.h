// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/service/transport_error.h"

#include <QCoroTask>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QNetworkAccessManager;

namespace tolvi {

// Three separate time-outs: establishing the connection (until the request
// starts going out), sending the request, and waiting for the answer
// (restarted by every piece of it that arrives). Zero or less means none.
struct HttpTimeouts {
    std::chrono::milliseconds connect{60000};
    std::chrono::milliseconds send{60000};
    std::chrono::milliseconds receive{60000};
};

// Settings of a client, fixed for its life.
struct HttpClientOptions {
    QUrl baseUrl;
    HttpHeaders headers;
    HttpTimeouts timeouts;
    // Statuses counted as success; any other is a bad response.
    int firstAcceptedStatus = 200;
    int lastAcceptedStatus = 299;
};

// Ordered name/value pairs of a query or a form body.
using QueryParameters = QList<QPair<QString, QString>>;

// One call on the client.
struct HttpRequest {
    QByteArray method = "GET";
    // Relative to the base (a doubled "/" at the join collapses), or absolute.
    QString path;
    // The base for this call; the client's base when empty.
    QUrl baseUrl;
    QueryParameters query;
    // Laid over the client's defaults: a header of the same name (any case)
    // replaces the default one.
    HttpHeaders headers;
    QByteArray body;
};

// What an error stage does with a failed request: pass the error on to the
// next stage, or reject the request with it (no later stage runs).
struct ErrorStageDecision {
    enum class Action { next, reject };
    Action action;
    TransportError error;

    static ErrorStageDecision next(TransportError error);
    static ErrorStageDecision reject(TransportError error);
};

using ErrorStage = std::function<ErrorStageDecision(const TransportError &)>;

// application/x-www-form-urlencoded: unreserved characters as they are,
// space as "+", every other byte of the UTF-8 form as %XX.
QByteArray formUrlEncode(const QString &text);
QByteArray formUrlEncode(const QueryParameters &fields);

// Joins a base address and a path: an absolute path (http:, https:) is taken
// as it is; otherwise the path is appended to the base with a doubled "/"
// at the join collapsed to one.
QUrl joinUrl(const QUrl &base, const QString &path);

// The HTTP client of the process: one QNetworkAccessManager, a base address,
// default headers, three time-outs and a chain of error stages. Runs on the
// interface thread; several requests may be in flight.
class HttpClient : public QObject {
    Q_OBJECT
public:
    explicit HttpClient(HttpClientOptions options, QObject *parent = nullptr);
    ~HttpClient() override;

    const HttpClientOptions &options() const { return m_options; }
    // A backend address given while the program runs (the first run).
    void setBaseUrl(QUrl url) { m_options.baseUrl = std::move(url); }
    QNetworkAccessManager &network() { return *m_network; }

    // Error stages run in the order added.
    void addErrorStage(ErrorStage stage);

    // Sends the request. Answers the response when its status is accepted;
    // otherwise throws the TransportError that the error stages leave.
    QCoro::Task<HttpResponseData> fetch(HttpRequest request);

    // Requests sent whose answer, failure or time-out has not come back yet.
    int requestsInFlight() const { return m_inFlight; }

private:
    [[noreturn]] void fail(TransportError error) const;

    HttpClientOptions m_options;
    QNetworkAccessManager *m_network;
    std::vector<ErrorStage> m_errorStages;
    int m_inFlight = 0;
};

} // namespace tolvi
