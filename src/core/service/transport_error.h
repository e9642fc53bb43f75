// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/resources/api/failure.h"
#include "core/shared/json/json.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <optional>
#include <stdexcept>
#include <variant>

namespace tolvi {

// Header lines in the order they are sent; names keep the case given.
using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// The value of a header, compared case-insensitively; none when absent.
std::optional<QByteArray> headerValue(const HttpHeaders &headers, const QByteArray &name);
// Replaces every header of that name (any case) with one line, or appends it.
void setHeader(HttpHeaders &headers, const QByteArray &name, const QByteArray &value);

// A request as it was sent.
struct HttpRequestData {
    QByteArray method;
    QUrl url;
    HttpHeaders headers;
    QByteArray body;

    // Method and address only: headers and body may hold the token or the
    // password and never go to a log.
    QString toText() const;
};

// An answer of the backend, whatever its status.
struct HttpResponseData {
    int statusCode = 0;
    QString statusMessage;
    HttpHeaders headers;
    QByteArray rawBody;
    // The body decoded: JSON when it parses as JSON, otherwise the text
    // (empty text for an empty body).
    std::variant<QString, Json> data;

    bool isJson() const { return std::holds_alternative<Json>(data); }
    const Json *json() const { return std::get_if<Json>(&data); }
    const QString *text() const { return std::get_if<QString>(&data); }
};

// Decodes a body: JSON when it parses as JSON, otherwise the UTF-8 text.
std::variant<QString, Json> decodeBody(const QByteArray &body);

enum class TransportErrorKind {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    badResponse,
    cancel,
    connectionError,
    unknown,
};

QString transportErrorKindName(TransportErrorKind kind);

// A finished exchange as the network layer reported it, before the client
// judges it.
struct HttpExchange {
    std::optional<int> statusCode; // none: no answer arrived
    QByteArray reasonPhrase;
    HttpHeaders headers;
    QByteArray body;
    // The time-out that ran out, if one did.
    std::optional<TransportErrorKind> expired;
    // Whether the connection itself failed (as opposed to an error the network
    // layer derives from a status), the kind of that failure and what the
    // network layer said about it.
    bool connectionFailed = false;
    TransportErrorKind networkErrorKind = TransportErrorKind::unknown;
    QString networkErrorText;
};

// What the client makes of an exchange: the answer, when one arrived (its
// body decoded by decodeBody), and the kind of error to raise with its detail
// for the log, none when the answer counts as success. In this order: a
// time-out that ran out; a status outside firstAccepted..lastAccepted (a bad
// response); a failed connection or no answer at all.
struct HttpVerdict {
    std::optional<HttpResponseData> response;
    std::optional<TransportErrorKind> error;
    QString detail;
};
HttpVerdict classifyExchange(HttpExchange exchange, int firstAcceptedStatus, int lastAcceptedStatus);

// How a request to the backend failed. Thrown by HttpClient and, through
// ApiClient, by every backend operation; executeAndHandleError turns it into
// a Failure.
class TransportError : public std::runtime_error {
public:
    TransportError(TransportErrorKind kind, HttpRequestData request, std::optional<HttpResponseData> response = {},
                   std::optional<Failure> error = {}, QString detail = {});

    TransportErrorKind kind() const { return m_kind; }
    const HttpRequestData &request() const { return m_request; }
    // Present when an answer arrived (any status outside 200..299).
    const std::optional<HttpResponseData> &response() const { return m_response; }
    // An error attached by an error stage (the classified Failure of a 401/403).
    const std::optional<Failure> &error() const { return m_error; }
    // What the network layer said, for logs.
    const QString &detail() const { return m_detail; }

    QString toText() const;

private:
    TransportErrorKind m_kind;
    HttpRequestData m_request;
    std::optional<HttpResponseData> m_response;
    std::optional<Failure> m_error;
    QString m_detail;
};

} // namespace tolvi
