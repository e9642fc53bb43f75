// SPDX-License-Identifier: Apache-2.0
#include "core/service/http_client.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>
#include <QTimer>

namespace tolvi {

ErrorStageDecision ErrorStageDecision::next(TransportError error) {
    return {Action::next, std::move(error)};
}
ErrorStageDecision ErrorStageDecision::reject(TransportError error) {
    return {Action::reject, std::move(error)};
}

QByteArray formUrlEncode(const QString &text) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
            b == '_' || b == '*') {
            out.append(char(b));
        } else if (b == ' ') {
            out.append('+');
        } else {
            out.append('%');
            out.append(hex[b >> 4]);
            out.append(hex[b & 0xF]);
        }
    }
    return out;
}

QByteArray formUrlEncode(const QueryParameters &fields) {
    QByteArray out;
    for (const auto &[name, value] : fields) {
        if (!out.isEmpty())
            out.append('&');
        out.append(formUrlEncode(name));
        out.append('=');
        out.append(formUrlEncode(value));
    }
    return out;
}

QUrl joinUrl(const QUrl &base, const QString &path) {
    if (path.startsWith(QLatin1String("http:"), Qt::CaseInsensitive) ||
        path.startsWith(QLatin1String("https:"), Qt::CaseInsensitive))
        return QUrl(path);
    QString joined = base.toString(QUrl::FullyEncoded);
    if (joined.endsWith(QLatin1Char('/')) && path.startsWith(QLatin1Char('/')))
        joined.chop(1);
    else if (!joined.isEmpty() && !joined.endsWith(QLatin1Char('/')) && !path.isEmpty() &&
             !path.startsWith(QLatin1Char('/')))
        joined += QLatin1Char('/');
    return QUrl(joined + path);
}

namespace {

// Watches one reply through its three phases and aborts it when a phase
// takes longer than its time-out. It lives as a child of the reply.
//
//   connecting: from the start until the request head goes out (requestSent,
//               which Qt emits once the head is written, before the body);
//   sending:    while the body goes out, restarted by each upload progress,
//               until the last byte is written;
//   waiting:    until the answer is complete, restarted by each part of it.
// An answer that begins early (metaDataChanged, readyRead) ends the first
// two phases at once.
class PhaseWatch final : public QObject {
public:
    PhaseWatch(QNetworkReply *reply, const HttpTimeouts &timeouts, qint64 bodySize)
        : QObject(reply), m_reply(reply), m_bodySize(bodySize) {
        setUp(m_connect, timeouts.connect, TransportErrorKind::connectionTimeout);
        setUp(m_send, timeouts.send, TransportErrorKind::sendTimeout);
        setUp(m_receive, timeouts.receive, TransportErrorKind::receiveTimeout);
        connect(reply, &QNetworkReply::requestSent, this, [this] {
            if (m_bodySize > 0)
                sending();
            else
                waiting();
        });
        connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
            if (sent <= 0)
                return;
            if (sent >= total && total > 0)
                waiting();
            else
                sending();
        });
        connect(reply, &QNetworkReply::metaDataChanged, this, [this] { waiting(); });
        connect(reply, &QNetworkReply::readyRead, this, [this] { waiting(); });
        connect(reply, &QNetworkReply::finished, this, [this] { stopAll(); });
        start(m_connect);
    }

    std::optional<TransportErrorKind> expired() const { return m_expired; }

private:
    enum class Phase { connecting, sending, waiting };

    void setUp(QTimer &timer, std::chrono::milliseconds interval, TransportErrorKind kind) {
        timer.setSingleShot(true);
        timer.setInterval(interval);
        connect(&timer, &QTimer::timeout, this, [this, kind] {
            if (m_expired || m_reply->isFinished())
                return;
            m_expired = kind;
            stopAll();
            m_reply->abort();
        });
    }
    static void start(QTimer &timer) {
        if (timer.intervalAsDuration().count() > 0)
            timer.start();
    }
    void stopAll() {
        m_connect.stop();
        m_send.stop();
        m_receive.stop();
    }
    void sending() {
        if (m_expired || m_phase == Phase::waiting)
            return;
        m_connect.stop();
        m_phase = Phase::sending;
        start(m_send);
    }
    void waiting() {
        if (m_expired)
            return;
        m_connect.stop();
        m_send.stop();
        m_phase = Phase::waiting;
        start(m_receive);
    }

    QNetworkReply *m_reply;
    qint64 m_bodySize;
    QTimer m_connect;
    QTimer m_send;
    QTimer m_receive;
    Phase m_phase = Phase::connecting;
    std::optional<TransportErrorKind> m_expired;
};

TransportErrorKind kindOfNetworkError(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::OperationCanceledError: return TransportErrorKind::cancel;
    case QNetworkReply::SslHandshakeFailedError: return TransportErrorKind::badCertificate;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownProxyError:
    // The connection closed before the answer and the request could not be
    // sent again (see OneShotBody).
    case QNetworkReply::ContentReSendError: return TransportErrorKind::connectionError;
    default: return TransportErrorKind::unknown;
    }
}

bool isIdempotent(const QByteArray &method) {
    return method == "GET" || method == "HEAD" || method == "PUT" || method == "DELETE" || method == "OPTIONS" ||
           method == "TRACE";
}

constexpr qsizetype kOneShotBodyLimit = 1024 * 1024;

// A request body that can be read once, from start to end, and never
// rewound (a sequential device).
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(QByteArray data) : m_data(std::move(data)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_data.size() - m_pos + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return m_pos >= m_data.size() && QIODevice::bytesAvailable() == 0; }

protected:
    qint64 readData(char *data, qint64 maxSize) override {
        const qint64 n = qMin(maxSize, qint64(m_data.size()) - m_pos);
        if (n <= 0)
            return m_pos >= m_data.size() ? -1 : 0;
        memcpy(data, m_data.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_pos = 0;
};

// Errors of the connection itself, as opposed to those Qt derives from an
// HTTP status (which the status check below handles).
bool isTransportLevel(QNetworkReply::NetworkError error) {
    return error != QNetworkReply::NoError &&
           (error < QNetworkReply::ContentAccessDenied || error == QNetworkReply::ContentReSendError);
}

} // namespace

HttpClient::HttpClient(HttpClientOptions options, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_network(new QNetworkAccessManager(this)) {}

HttpClient::~HttpClient() = default;

void HttpClient::addErrorStage(ErrorStage stage) {
    m_errorStages.push_back(std::move(stage));
}

void HttpClient::fail(TransportError error) const {
    for (const ErrorStage &stage : m_errorStages) {
        ErrorStageDecision decision = stage(error);
        if (decision.action == ErrorStageDecision::Action::reject)
            throw std::move(decision.error);
        error = std::move(decision.error);
    }
    throw std::move(error);
}

QCoro::Task<HttpResponseData> HttpClient::fetch(HttpRequest request) {
    ++m_inFlight;
    const auto landed = qScopeGuard([this] { --m_inFlight; });
    HttpRequestData sent;
    sent.method = request.method;
    sent.url = joinUrl(request.baseUrl.isEmpty() ? m_options.baseUrl : request.baseUrl, request.path);
    if (!request.query.isEmpty())
        sent.url.setQuery(QString::fromLatin1(formUrlEncode(request.query)), QUrl::StrictMode);
    sent.headers = m_options.headers;
    for (const auto &[name, value] : request.headers)
        setHeader(sent.headers, name, value);
    sent.body = request.body;

    QNetworkRequest qrequest(sent.url);
    for (const auto &[name, value] : sent.headers)
        qrequest.setRawHeader(name, value);
    // A redirect is an answer like any other status outside 2xx: never
    // followed.
    qrequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    QNetworkReply *reply = nullptr;
    if (sent.body.isEmpty() && (sent.method == "GET" || sent.method == "HEAD")) {
        reply = m_network->sendCustomRequest(qrequest, sent.method);
    } else if (isIdempotent(sent.method) || sent.body.size() > kOneShotBodyLimit) {
        reply = m_network->sendCustomRequest(qrequest, sent.method, sent.body);
    } else {
        // QNetworkAccessManager sends a request once more when its connection
        // closes before the answer. For a POST that may record the same sale
        // twice, so the body goes out from a device that cannot be rewound:
        // a second sending then fails instead of happening. (Bodies above
        // the limit keep the buffered path, whose upload progress tells a
        // send time-out from a receive time-out; this program posts only
        // sign-in forms and invoices, far below it.)
        qrequest.setHeader(QNetworkRequest::ContentLengthHeader, sent.body.size());
        qrequest.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto *once = new OneShotBody(sent.body);
        reply = m_network->sendCustomRequest(qrequest, sent.method, once);
        once->setParent(reply);
    }
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owner(reply,
                                                                          [](QNetworkReply *r) { r->deleteLater(); });
    auto *watch = new PhaseWatch(reply, m_options.timeouts, sent.body.size());

    if (!reply->isFinished())
        co_await reply;

    HttpExchange exchange;
    if (const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute); status.isValid()) {
        exchange.statusCode = status.toInt();
        exchange.reasonPhrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
        for (const auto &[name, value] : reply->rawHeaderPairs())
            exchange.headers.append({name, value});
        exchange.body = reply->readAll();
    }
    exchange.expired = watch->expired();
    exchange.connectionFailed = isTransportLevel(reply->error());
    exchange.networkErrorKind = kindOfNetworkError(reply->error());
    exchange.networkErrorText = reply->errorString();

    HttpVerdict verdict =
        classifyExchange(std::move(exchange), m_options.firstAcceptedStatus, m_options.lastAcceptedStatus);
    if (verdict.error)
        fail(TransportError(*verdict.error, std::move(sent), std::move(verdict.response), std::nullopt,
                            std::move(verdict.detail)));
    co_return std::move(*verdict.response);
}

} // namespace tolvi
