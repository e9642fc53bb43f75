// SPDX-License-Identifier: Apache-2.0
#include "core/service/transport_error.h"

#include <algorithm>

namespace tolvi {

// Holds the data side of a request: header lists, body decoding, the verdict on a finished
// exchange and the error thrown for a failed one. classifyExchange takes what the network layer
// reported, decodes the body through decodeBody and decides whether an error is due.
// TransportError then carries the request, any answer and a log text composed once, at
// construction. Header names are matched without regard to case throughout.
std::optional<QByteArray> headerValue(const HttpHeaders &headers, const QByteArray &name) {
    for (const auto &[n, v] : headers) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    }
    return std::nullopt;
}

void setHeader(HttpHeaders &headers, const QByteArray &name, const QByteArray &value) {
    const auto sameName = [&](const QPair<QByteArray, QByteArray> &h) {
        return h.first.compare(name, Qt::CaseInsensitive) == 0;
    };
    const auto first = std::find_if(headers.begin(), headers.end(), sameName);
    if (first == headers.end()) {
        headers.append({name, value});
        return;
    }
    // The index is taken before removeIf, which invalidates the iterator. It stays right because
    // no match lies before the first one: setting X in [A, X, B, x] gives at = 1 and leaves [A, X,
    // B].
    const qsizetype at = first - headers.begin();
    headers.removeIf(sameName);
    headers.insert(at, {name, value});
}

QString HttpRequestData::toText() const {
    return QString::fromLatin1(method) + QLatin1Char(' ') + url.toString(QUrl::RemoveUserInfo);
}

std::variant<QString, Json> decodeBody(const QByteArray &body) {
    // A blank body skips the parser and is returned as text. Any valid JSON counts, not just
    // objects: the body 12 becomes a JSON number, so readers must check the type.
    if (!body.trimmed().isEmpty()) {
        Json parsed = Json::parse(body.constBegin(), body.constEnd(), nullptr, /*allow_exceptions=*/false);
        if (!parsed.is_discarded())
            return parsed;
    }
    return QString::fromUtf8(body);
}

HttpVerdict classifyExchange(HttpExchange exchange, int firstAcceptedStatus, int lastAcceptedStatus) {
    HttpVerdict verdict;
    // The answer is kept even when an error follows, so that error stages and ErrorHandler can
    // read its status and body.
    if (exchange.statusCode) {
        HttpResponseData r;
        r.statusCode = *exchange.statusCode;
        r.statusMessage = QString::fromUtf8(exchange.reasonPhrase);
        r.headers = std::move(exchange.headers);
        r.rawBody = std::move(exchange.body);
        r.data = decodeBody(r.rawBody);
        verdict.response = std::move(r);
    }
    // Comes first because PhaseWatch aborts the reply on a time-out, and the network layer then
    // reports a cancel; checked later, the time-out would be lost. With both bounds inclusive, 299
    // passes and 300 is a bad response under the default range. An accepted status still fails if
    // the connection broke midway. When no branch is taken a response is present, which fetch
    // relies on when it dereferences it.
    if (exchange.expired) {
        verdict.error = *exchange.expired;
        verdict.detail = QStringLiteral("no progress within the time-out");
    } else if (verdict.response && (verdict.response->statusCode < firstAcceptedStatus ||
                                    verdict.response->statusCode > lastAcceptedStatus)) {
        verdict.error = TransportErrorKind::badResponse;
        verdict.detail = QStringLiteral("status outside %1..%2").arg(firstAcceptedStatus).arg(lastAcceptedStatus);
    } else if (exchange.connectionFailed || !verdict.response) {
        verdict.error = exchange.networkErrorKind;
        verdict.detail = std::move(exchange.networkErrorText);
    }
    return verdict;
}

QString transportErrorKindName(TransportErrorKind kind) {
    switch (kind) {
    case TransportErrorKind::connectionTimeout: return QStringLiteral("connectionTimeout");
    case TransportErrorKind::sendTimeout: return QStringLiteral("sendTimeout");
    case TransportErrorKind::receiveTimeout: return QStringLiteral("receiveTimeout");
    case TransportErrorKind::badCertificate: return QStringLiteral("badCertificate");
    case TransportErrorKind::badResponse: return QStringLiteral("badResponse");
    case TransportErrorKind::cancel: return QStringLiteral("cancel");
    case TransportErrorKind::connectionError: return QStringLiteral("connectionError");
    case TransportErrorKind::unknown: return QStringLiteral("unknown");
    }
    return QStringLiteral("unknown");
}

namespace {
QString describe(TransportErrorKind kind, const HttpRequestData &request,
                 const std::optional<HttpResponseData> &response, const std::optional<Failure> &error,
                 const QString &detail) {
    QString text =
        QStringLiteral("TransportError(") + transportErrorKindName(kind) + QStringLiteral(", ") + request.toText();
    if (response)
        text += QStringLiteral(", status: %1 %2").arg(response->statusCode).arg(response->statusMessage);
    if (error)
        text += QStringLiteral(", error: ") + error->toText();
    if (!detail.isEmpty())
        text += QStringLiteral(", ") + detail;
    return text + QLatin1Char(')');
}
} // namespace

// The base class is initialised first, so describe reads the arguments before the members move
// them away.
TransportError::TransportError(TransportErrorKind kind, HttpRequestData request,
                               std::optional<HttpResponseData> response, std::optional<Failure> error, QString detail)
    : std::runtime_error(describe(kind, request, response, error, detail).toStdString()), m_kind(kind),
      m_request(std::move(request)), m_response(std::move(response)), m_error(std::move(error)),
      m_detail(std::move(detail)) {}

QString TransportError::toText() const {
    // Reads back as UTF-8 because toStdString in the constructor wrote UTF-8.
    return QString::fromUtf8(what());
}

} // namespace tolvi
