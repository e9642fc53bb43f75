// SPDX-License-Identifier: Apache-2.0
#include "http_message.h"

#include <QLocale>
#include <QUrl>

namespace sandbox {

// Looks up values in a received request and turns replies into HTTP/1.1 bytes. Form-encoded text
// goes through decodeForm into a list of pairs, which formValue searches, and queryValue and
// integerQuery build on that search. Repeated headers are joined with ", " in their order, and an
// absent one reads as empty. The reply builders fill one plain struct, which serialise writes out.
QByteArray HttpRequest::header(QByteArrayView name) const {
    QByteArray joined;
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            joined = joined.isEmpty() ? value : joined + ", " + value;
    }
    return joined;
}

std::optional<QString> HttpRequest::queryValue(QStringView name) const {
    return formValue(query, name);
}

std::optional<qint64> HttpRequest::integerQuery(QStringView name) const {
    const std::optional<QString> text = queryValue(name);
    if (!text)
        return std::nullopt;
    bool ok = false;
    // Spaces around the number are accepted, so " 12 " gives 12. Empty text, "12a" and numbers
    // beyond 64 bits clear ok and are refused.
    const qint64 value = text->trimmed().toLongLong(&ok);
    if (!ok)
        throw BadRequest("The " + name.toString().toStdString() + " parameter must be an integer.");
    return value;
}

bool HttpRequest::wantsClose() const {
    return header("Connection").trimmed().compare("close", Qt::CaseInsensitive) == 0;
}

HttpReply HttpReply::json(int status, const Json &body) {
    return {status, "application/json; charset=utf-8", dump(body), {}};
}

HttpReply HttpReply::text(int status, const QByteArray &contentType, const QByteArray &body) {
    return {status, contentType, body, {}};
}

HttpReply HttpReply::message(int status, const QString &text) {
    return json(status, Json{{"Message", text.toStdString()}});
}

const char *reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 402: return "Payment Required";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 415: return "Unsupported Media Type";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    // A fault rule may pick any code from 100 to 599, so unlisted ones still need a phrase: 418
    // gives "HTTP/1.1 418 Status".
    default: return "Status";
    }
}

// The C locale keeps day and month names English on every machine. GMT is quoted literal text,
// which is correct because the time is converted to UTC first.
QString httpDate(const QDateTime &utc) {
    return QLocale::c().toString(utc.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
}

QByteArray serialise(const HttpReply &reply, bool closeConnection) {
    const QString date = httpDate(QDateTime::currentDateTimeUtc());
    QByteArray out;
    out.reserve(reply.body.size() + 256);
    out += "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    if (!reply.contentType.isEmpty())
        out += "Content-Type: " + reply.contentType + "\r\n";
    // The length counts bytes, not characters, and is written even when it is 0, so a client on a
    // kept connection knows where the answer ends.
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    out += "Cache-Control: no-cache\r\n";
    out += "Date: " + date.toLatin1() + "\r\n";
    out += "Server: tolvi-sandbox\r\n";
    // These are added to the fixed headers above and do not replace them.
    for (const auto &[name, value] : reply.headers)
        out += name + ": " + value + "\r\n";
    if (closeConnection)
        out += "Connection: close\r\n";
    out += "\r\n";
    out += reply.body;
    return out;
}

// Splitting comes before decoding, so an encoded "%26" or "%3D" stays part of its key or value.
FormPairs decodeForm(const QByteArray &encoded) {
    FormPairs pairs;
    for (const QByteArray &part : encoded.split('&')) {
        if (part.isEmpty())
            continue;
        // Only the first "=" separates: "a=b=c" gives the value "b=c", and "a" alone gives an
        // empty value.
        const qsizetype eq = part.indexOf('=');
        QByteArray key = eq < 0 ? part : part.left(eq);
        QByteArray value = eq < 0 ? QByteArray() : part.mid(eq + 1);
        // Plus signs must be replaced before percent-decoding, or a real plus sent as "%2B" would
        // be lost: "a+b%2Bc" becomes "a b+c".
        key.replace('+', ' ');
        value.replace('+', ' ');
        pairs.append({QUrl::fromPercentEncoding(key), QUrl::fromPercentEncoding(value)});
    }
    return pairs;
}

// The comparison respects case, so "page" does not find "Page". A name present without a value
// gives an empty string, not nullopt.
std::optional<QString> formValue(const FormPairs &pairs, QStringView name) {
    for (const auto &[key, value] : pairs) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

} // namespace sandbox
