// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "sandbox_json.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <stdexcept>

namespace sandbox {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;
using FormPairs = QList<QPair<QString, QString>>;

// One request as the sandbox handles it: copied out of the HTTP server's own
// request object, which is reused for the next request on the connection.
struct HttpRequest {
    QByteArray method; // "GET", "POST", ...
    QString path;      // the path as received, percent-decoded
    QByteArray rawQuery;
    FormPairs query;    // decoded query parameters, in order
    HeaderList headers; // in a stable order (by lower-case name)
    QByteArray body;
    QString route; // path below the base path without leading "/", repeated "/" collapsed; empty outside it
    bool underBase = false;

    QByteArray header(QByteArrayView name) const;              // case-insensitive; empty when absent
    std::optional<QString> queryValue(QStringView name) const; // exact name
    bool wantsClose() const;                                   // "Connection: close"
    // An integer query parameter; nullopt when absent, BadRequest when not an integer.
    std::optional<qint64> integerQuery(QStringView name) const;
};

// A request the sandbox refuses with 400 and {"Message": what()}.
class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct HttpReply {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    HeaderList headers;

    static HttpReply json(int status, const Json &body);
    static HttpReply text(int status, const QByteArray &contentType, const QByteArray &body);
    // {"Message": text}, the error shape of the backend.
    static HttpReply message(int status, const QString &text);
};

// "Mon, 15 Dec 2025 09:30:00 GMT"
QString httpDate(const QDateTime &utc);

// The complete HTTP/1.1 response bytes.
QByteArray serialise(const HttpReply &reply, bool closeConnection);

// Decodes application/x-www-form-urlencoded text ("+" is a space).
FormPairs decodeForm(const QByteArray &encoded);
// The first value under an exact name; nullopt when absent.
std::optional<QString> formValue(const FormPairs &pairs, QStringView name);

const char *reasonPhrase(int status);

} // namespace sandbox
