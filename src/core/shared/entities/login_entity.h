// SPDX-License-Identifier: Apache-2.0
#pragma once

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

    bool operator==(const LoginEntity &) const = default;

    // For logs: the password and the access token show only whether they
    // are there.
    QString toText() const;
};

} // namespace tolvi
