// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/app/session_values.h"
#include "core/shared/models/pos_data.h"

#include <QString>

#include <optional>

namespace tolvi {

// The signed-in session the backend operations work for: the "Authorization"
// value and the cashier's point-of-sale details. Operations are handed one
// when they are made and ask it at each request, so a sign-in made later
// counts. The program's is SignedInSession; tests hand in their own.
class Session {
public:
    virtual ~Session() = default;
    // "Bearer " followed by the current token.
    virtual QString bearerToken() const = 0;
    // None before a sign-in (or the saved record) provided them.
    virtual std::optional<PosData> posData() const = 0;
};

// The session that sign-in and the remembered sign-in set up (the values
// AppVars holds, SessionValues).
class SignedInSession final : public Session {
public:
    QString bearerToken() const override { return SessionValues::bearerToken(); }
    std::optional<PosData> posData() const override { return SessionValues::posData; }
};

} // namespace tolvi
