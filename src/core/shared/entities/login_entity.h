// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/record_text.h"
#include "core/shared/json/field_table.h"
#include "core/shared/json/number.h"

#include <QString>

#include <optional>

namespace tolvi {

// The sign-in record: the form the cashier fills in (username, password,
// grant type) and the token the backend answers.
struct LoginEntity {
    std::optional<QString> username;
    std::optional<QString> password;
    std::optional<QString> grantType;
    std::optional<QString> accessToken;
    std::optional<QString> tokenType;
    std::optional<Number> expiresIn;
    std::optional<QString> userName;
    std::optional<QString> roleName;
    std::optional<QString> loyalty;
    std::optional<QString> issued;
    std::optional<QString> expires;

    // The request's three fields are written (null for no value) and never
    // read; the response's are read and never written. The token, the
    // password and the sign-in times are credential-store values: the text
    // form (for logs) only says whether they are there.
    static constexpr auto fieldTable = std::tuple{
        field("username", "username", &LoginEntity::username).writeOnly(),
        field("password", "password", &LoginEntity::password).writeOnly().shownAs(&hiddenText),
        field("grant_type", "grantType", &LoginEntity::grantType).writeOnly(),
        field("access_token", "accessToken", &LoginEntity::accessToken).readOnly().shownAs(&hiddenText),
        field("token_type", "tokenType", &LoginEntity::tokenType).readOnly(),
        field("expires_in", "expiresIn", &LoginEntity::expiresIn).readOnly(),
        field("userName", "userName", &LoginEntity::userName).readOnly(),
        field("RoleName", "roleName", &LoginEntity::roleName).readOnly(),
        field("Loyalty", "loyalty", &LoginEntity::loyalty).readOnly(),
        field(".issued", "issued", &LoginEntity::issued).readOnly().shownAs(&hiddenText),
        field(".expires", "expires", &LoginEntity::expires).readOnly().shownAs(&hiddenText),
    };

    bool operator==(const LoginEntity &) const = default;
    QString toText() const;
};

} // namespace tolvi
