// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "http_message.h"

#include <optional>

namespace sandbox {

class Storage;

// Who a valid bearer token belongs to.
struct Session {
    qint64 employeeId = 0;
    qint64 pointOfSaleId = 0;
};

// Sign-in with the OAuth password grant and bearer tokens. Tokens are random,
// only their SHA-256 is stored, and they live for a fixed number of seconds.
class Auth {
public:
    Auth(Storage &storage, int tokenLifetimeSeconds);

    // POST "Token": form fields username, password, grant_type=password.
    HttpReply signIn(const HttpRequest &request);

    // The session of the request's "Authorization: Bearer <token>", if valid and unexpired.
    std::optional<Session> authenticate(const HttpRequest &request);

    // The answer to a request without a valid token.
    static HttpReply unauthorized();

    // Makes every issued token expired; answers how many were still valid.
    int expireAll();

    // Revokes the tokens of one employee (account removal).
    void revokeFor(qint64 employeeId);

private:
    Storage &m_storage;
    int m_lifetime;
};

} // namespace sandbox
