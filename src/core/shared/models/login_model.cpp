// SPDX-License-Identifier: Apache-2.0
#include "core/shared/models/login_model.h"

#include "core/shared/entities/record_text.h"
#include "core/shared/json/fields.h"

namespace tolvi {

namespace {
// The token, the password and the sign-in times are credential-store values:
// a text form only says whether they are there.
QString hidden(const std::optional<QString> &secret) {
    return secret ? QStringLiteral("<hidden>") : QStringLiteral("null");
}
QString textOf(const char *recordName, const LoginEntity &e) {
    return RecordText(recordName)
        .field("username", e.username)
        .field("password", hidden(e.password))
        .field("grantType", e.grantType)
        .field("accessToken", hidden(e.accessToken))
        .field("tokenType", e.tokenType)
        .field("expiresIn", e.expiresIn)
        .field("userName", e.userName)
        .field("roleName", e.roleName)
        .field("loyalty", e.loyalty)
        .field("issued", hidden(e.issued))
        .field("expires", hidden(e.expires))
        .done();
}
} // namespace

QString LoginEntity::toText() const {
    return textOf("LoginEntity", *this);
}

QString LoginModel::toText() const {
    return textOf("LoginModel", *this);
}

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
