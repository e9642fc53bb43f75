// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QString>

namespace sandbox {

// Salted PBKDF2-HMAC-SHA256 of cashier passwords; only the salt, the derived
// key and the iteration count are stored.
struct PasswordHash {
    QByteArray salt;
    QByteArray key;
    int iterations = 0;
};

PasswordHash hashPassword(const QString &password, int iterations);
bool verifyPassword(const QString &password, const PasswordHash &stored);

} // namespace sandbox
