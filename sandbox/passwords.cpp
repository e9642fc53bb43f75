// SPDX-License-Identifier: Apache-2.0
#include "passwords.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace sandbox {

namespace {

constexpr int kKeyLength = 32;
constexpr int kSaltLength = 16;

QByteArray derive(const QString &password, const QByteArray &salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kKeyLength);
}

} // namespace

PasswordHash hashPassword(const QString &password, int iterations) {
    QByteArray salt(kSaltLength, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), kSaltLength / 4);
    return {salt, derive(password, salt, iterations), iterations};
}

bool verifyPassword(const QString &password, const PasswordHash &stored) {
    if (stored.iterations <= 0 || stored.key.size() != kKeyLength)
        return false;
    const QByteArray candidate = derive(password, stored.salt, stored.iterations);
    // Compares every byte, so the time taken says nothing about the key.
    unsigned char difference = 0;
    for (int i = 0; i < kKeyLength; ++i)
        difference |= static_cast<unsigned char>(candidate[i] ^ stored.key[i]);
    return difference == 0;
}

} // namespace sandbox
