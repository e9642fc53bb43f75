/*
 * Turns the sign-in data into its three outside forms: log text, the fields of the token request,
 * and JSON. The request side (toFormFields, toJson) uses only username, password and grant type,
 * while fromJson fills only the fields of the answer, so writing a model and reading it back does
 * not restore it. Both toText methods share one field list and differ only in the type name in
 * front.
 */
#include "features/auth/login/data/models/login_model.h"

#include "core/state/text_form.h"

#include <QStringList>

namespace tolvi {

namespace {
// Tells only whether a value is there: a present but empty secret also shows as "<hidden>", and
// "null" means absent.
QString hidden(const std::optional<QString> &secret) {
    return secret ? QStringLiteral("<hidden>") : QStringLiteral("null");
}
QString entityFields(const LoginEntity &e) {
    return QStringList{
        QStringLiteral("username: ") + toText(e.username),   QStringLiteral("password: ") + hidden(e.password),
        QStringLiteral("grantType: ") + toText(e.grantType), QStringLiteral("accessToken: ") + hidden(e.accessToken),
        QStringLiteral("tokenType: ") + toText(e.tokenType), QStringLiteral("expiresIn: ") + toText(e.expiresIn),
        QStringLiteral("userName: ") + toText(e.userName),   QStringLiteral("roleName: ") + toText(e.roleName),
        QStringLiteral("loyalty: ") + toText(e.loyalty),     QStringLiteral("issued: ") + toText(e.issued),
        QStringLiteral("expires: ") + toText(e.expires),
    }
        .join(QStringLiteral(", "));
}
} // namespace

QString LoginEntity::toText() const {
    return QStringLiteral("LoginEntity(") + entityFields(*this) + QLatin1Char(')');
}

QString LoginModel::toText() const {
    return QStringLiteral("LoginModel(") + entityFields(*this) + QLatin1Char(')');
}

// All three fields are listed even when absent, with empty text as the value, so the request has
// the same shape each time.
QList<QPair<QString, QString>> LoginModel::toFormFields() const {
    return {
        {QStringLiteral("username"), username.value_or(QString())},
        {QStringLiteral("password"), password.value_or(QString())},
        {QStringLiteral("grant_type"), grantType.value_or(QString())},
    };
}

Json LoginModel::toJson() const {
    Json j = Json::object();
    fields::write(j, "username", username);
    fields::write(j, "password", password);
    fields::write(j, "grant_type", grantType);
    return j;
}

LoginModel LoginModel::fromJson(const Json &json) {
    fields::requireObject(json, "LoginModel");
    LoginModel m;
    // The keys are spelled as the backend sends them, with mixed case and leading dots, and must
    // stay so. "userName" here is the answer's own field, separate from the "username" that toJson
    // writes.
    fields::read(json, "access_token", m.accessToken);
    fields::read(json, "token_type", m.tokenType);
    fields::read(json, "expires_in", m.expiresIn);
    fields::read(json, "userName", m.userName);
    fields::read(json, "RoleName", m.roleName);
    fields::read(json, "Loyalty", m.loyalty);
    fields::read(json, ".issued", m.issued);
    fields::read(json, ".expires", m.expires);
    return m;
}

} // namespace tolvi
