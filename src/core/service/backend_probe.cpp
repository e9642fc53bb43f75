// SPDX-License-Identifier: Apache-2.0
#include "core/service/backend_probe.h"

#include "core/utils/logger.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <QCoroNetworkReply>

#include <memory>

namespace tolvi {

// Turns typed text into a base URL and tests whether the expected backend answers there. The first
// function only parses; the second posts an empty sign-in and judges the refusal. The probe
// resolves "Token" against the base, so it relies on the trailing slash that the first function
// adds.
QUrl backendAddressFromText(const QString &text) {
    QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    if (!t.contains(QStringLiteral("://")))
        t.prepend(QStringLiteral("http://"));
    QUrl url(t, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    // A null string removes the query completely, including the question mark.
    url.setQuery(QString());
    url.setFragment(QString());
    // Without the slash, resolving "Token" against "/pos" would give "/Token"; with it the result
    // is "/pos/Token".
    if (!url.path().endsWith(QLatin1Char('/')))
        url.setPath(url.path() + QLatin1Char('/'));
    return url;
}

QCoro::Task<BackendCheck> checkBackendAddress(QUrl base, int timeoutMs) {
    if (!base.isValid() || base.host().isEmpty())
        co_return BackendCheck::invalidAddress;
    QNetworkAccessManager nam;
    nam.setTransferTimeout(timeoutMs);
    QNetworkRequest request(base.resolved(QUrl(QStringLiteral("Token"))));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    request.setRawHeader("accept", "application/json");
    // A redirect is not followed, so a 302 is judged by its own status and ends as notThisBackend.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Declared after the access manager, so the reply is destroyed first.
    std::unique_ptr<QNetworkReply> reply(
        nam.post(request, QByteArrayLiteral("username=&password=&grant_type=password")));
    co_await reply.get();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Without an HTTP answer the attribute is missing and toInt() gives 0.
    if (status == 0) {
        Log::dev(QStringLiteral("backend check: no answer from %1 (%2)").arg(base.toString(), reply->errorString()));
        co_return BackendCheck::noAnswer;
    }
    const QJsonDocument body = QJsonDocument::fromJson(reply->readAll());
    // All three conditions count: a 200 with an "error" text fails, and so does a 400 with an HTML
    // page, because that does not parse to an object.
    const bool grantError = status == 400 && body.isObject() && body.object().value(QStringLiteral("error")).isString();
    Log::dev(QStringLiteral("backend check: %1 answered %2%3")
                 .arg(base.toString())
                 .arg(status)
                 .arg(grantError ? QStringLiteral(" (sign-in refused, as expected)") : QString()));
    co_return grantError ? BackendCheck::ok : BackendCheck::notThisBackend;
}

} // namespace tolvi
