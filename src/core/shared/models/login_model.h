// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/login_entity.h"
#include "core/shared/json/fields.h"

#include <QList>
#include <QPair>

namespace tolvi {

// The sign-in record with its backend mapping: written as the three form
// fields of the token request, read from the token response (the keys are
// those of the entity's field table).
struct LoginModel : LoginEntity {
    LoginModel() = default;
    explicit LoginModel(const LoginEntity &entity) : LoginEntity(entity) {}

    // The request: exactly "username", "password", "grant_type", in this
    // order (an absent value is sent as empty text).
    QList<QPair<QString, QString>> toFormFields() const;
    // The same three fields as a JSON object (null for no value).
    Json toJson() const;

    // The response: only "access_token", "token_type", "expires_in",
    // "userName", "RoleName", "Loyalty", ".issued" and ".expires" are read.
    // Throws DecodeError unless json is an object with fields of the right kinds.
    static LoginModel fromJson(const Json &json);

    bool operator==(const LoginModel &) const = default;
    QString toText() const;
};

} // namespace tolvi
