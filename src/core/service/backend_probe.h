// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QUrl>

#include <QCoroTask>

namespace tolvi {

// What a backend address turned out to be when it was tried.
enum class BackendCheck {
    ok,             // the sign-in endpoint answered as this backend does
    invalidAddress, // not an http or https address with a host
    noAnswer,       // no connection, or no answer within the time allowed
    notThisBackend, // something answered, but not this backend's sign-in endpoint
};

// The address as typed, made usable as a base: "http://" added when no
// scheme is given, a trailing "/" added. Empty when it cannot be a backend
// address (no host, or a scheme other than http and https).
QUrl backendAddressFromText(const QString &text);

// Tries the sign-in endpoint ("Token") under `base` with an empty sign-in.
// The backend refuses it with a 400 answer whose JSON object names the
// OAuth error ("error"); a server that answers anything else is not this
// backend. Nothing secret is sent.
QCoro::Task<BackendCheck> checkBackendAddress(QUrl base, int timeoutMs);

} // namespace tolvi
