// SPDX-License-Identifier: Apache-2.0
#include "auth.h"

#include "passwords.h"
#include "storage.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>

namespace sandbox {

namespace {

// Signs cashiers in and recognises them by bearer token afterwards. signIn hands the plain token
// out once and stores this hash of it; authenticate hashes the token it receives in the same way
// and looks for the row. A change to the hash or its hex form would therefore leave the tokens
// already stored unmatched. Lifetimes are kept as whole seconds since the epoch and compared
// inside the SQL, where employees marked as removed are filtered out too.
QString tokenHash(const QByteArray &token) {
    return QString::fromLatin1(QCryptographicHash::hash(token, QCryptographicHash::Sha256).toHex());
}

QByteArray newToken() {
    quint32 words[8];
    // Eight 32-bit words from the system's generator make 32 random bytes, which become 43
    // characters of unpadded URL-safe Base64. That alphabet has no space, which matters because
    // authenticate refuses tokens containing one.
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char *>(words), sizeof words)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

HttpReply grantError(const char *error, const char *description) {
    Json body{{"error", error}};
    // With no description the key is left out of the answer instead of being sent as null.
    if (description)
        body["error_description"] = description;
    return HttpReply::json(400, body);
}

HttpReply invalidGrant() {
    return grantError("invalid_grant", "The user name or password is incorrect.");
}

} // namespace

Auth::Auth(Storage &storage, int tokenLifetimeSeconds) : m_storage(storage), m_lifetime(tokenLifetimeSeconds) {
    // Tokens that expired more than a day ago are of no further use.
    m_storage.run(QStringLiteral("DELETE FROM access_token WHERE expires < ?"),
                  {QDateTime::currentSecsSinceEpoch() - 86400});
}

HttpReply Auth::signIn(const HttpRequest &request) {
    // Only the start is compared, so a value with parameters such as "; charset=utf-8" is
    // accepted.
    if (!request.header("Content-Type").trimmed().toLower().startsWith("application/x-www-form-urlencoded"))
        return grantError("invalid_request", "The request must be form-encoded.");
    const FormPairs form = decodeForm(request.body);
    // A missing grant_type compares as unequal and gets the same answer as an unknown one.
    if (formValue(form, u"grant_type") != QLatin1String("password"))
        return grantError("unsupported_grant_type", nullptr);
    // The name is trimmed and lowercased, but the password is taken as sent: spaces around it
    // count.
    const QString email = formValue(form, u"username").value_or(QString()).trimmed().toLower();
    const QString password = formValue(form, u"password").value_or(QString());
    if (email.isEmpty() || password.isEmpty())
        return invalidGrant();

    QSqlQuery q =
        m_storage.run(QStringLiteral("SELECT id, password_salt, password_hash, password_iterations, role, loyalty"
                                     " FROM employee WHERE email = ? AND removed = 0"),
                      {email});
    if (!q.next())
        return invalidGrant();
    const PasswordHash stored{q.value(1).toByteArray(), q.value(2).toByteArray(), q.value(3).toInt()};
    // A wrong password gets the same reply as an unknown or removed user, so the answer does not
    // tell which names exist.
    if (!verifyPassword(password, stored))
        return invalidGrant();
    const qint64 employeeId = q.value(0).toLongLong();
    const QString role = q.value(4).toString();
    const QString loyalty = q.value(5).toString();

    // Cut to whole seconds once, so the stored row and the dates in the reply agree. With a
    // lifetime of 3600, a token issued at second 1000 expires at 4600 in both.
    const QDateTime issued = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
    const QDateTime expires = issued.addSecs(m_lifetime);
    const QByteArray token = newToken();
    m_storage.run(
        QStringLiteral("INSERT INTO access_token (token_hash, employee_id, issued, expires) VALUES (?, ?, ?, ?)"),
        {tokenHash(token), employeeId, issued.toSecsSinceEpoch(), expires.toSecsSinceEpoch()});

    return HttpReply::json(200, Json{{"access_token", token.toStdString()},
                                     {"token_type", "bearer"},
                                     {"expires_in", m_lifetime},
                                     {"userName", email.toStdString()},
                                     {"RoleName", textOrNull(role)},
                                     {"Loyalty", textOrNull(loyalty)},
                                     {".issued", httpDate(issued).toStdString()},
                                     {".expires", httpDate(expires).toStdString()}});
}

std::optional<Session> Auth::authenticate(const HttpRequest &request) {
    const QByteArray value = request.header("Authorization").trimmed();
    // For "Bearer abc" the space is at 6: the 6 characters before it are the scheme, compared
    // without regard to case, and the rest is the token.
    const qsizetype space = value.indexOf(' ');
    if (space < 0 || value.left(space).compare("Bearer", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QByteArray token = value.mid(space + 1).trimmed();
    if (token.isEmpty() || token.contains(' '))
        return std::nullopt;
    // The expiry second itself no longer counts: a token expiring at 1000 works at 999 and is
    // refused at 1000. The join reads the employee anew on each request, so a removal or a changed
    // point of sale takes effect at once.
    QSqlQuery q =
        m_storage.run(QStringLiteral("SELECT e.id, e.pos_id FROM access_token t JOIN employee e ON e.id = t.employee_id"
                                     " WHERE t.token_hash = ? AND t.expires > ? AND e.removed = 0"),
                      {tokenHash(token), QDateTime::currentSecsSinceEpoch()});
    if (!q.next())
        return std::nullopt;
    return Session{q.value(0).toLongLong(), q.value(1).toLongLong()};
}

HttpReply Auth::unauthorized() {
    HttpReply reply = HttpReply::message(401, QStringLiteral("Authorization has been denied for this request."));
    reply.headers.append(qMakePair(QByteArray("WWW-Authenticate"), QByteArray("Bearer")));
    return reply;
}

int Auth::expireAll() {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // At second 1000, rows with a later expiry than 999 are set to 999, which authenticate
    // refuses. The same limit in the condition leaves older rows alone, so a second call right
    // away counts 0. The rows stay until the constructor's clean-up deletes them.
    QSqlQuery q =
        m_storage.run(QStringLiteral("UPDATE access_token SET expires = ? WHERE expires > ?"), {now - 1, now - 1});
    return q.numRowsAffected();
}

void Auth::revokeFor(qint64 employeeId) {
    // Opens no transaction of its own, so Accounts::removeAccount can make it part of the one it
    // has begun.
    m_storage.run(QStringLiteral("DELETE FROM access_token WHERE employee_id = ?"), {employeeId});
}

} // namespace sandbox
