// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>

namespace tolvi {

// The core's word that the backend no longer accepts the sign-in: the HTTP
// client's error stages report every answer of 401 or 403 here, before the
// request fails. The core only reports; the application decides what
// follows (it connects `expired` to emptying the preferences and showing the
// login screen). Reached as ProcessWide<SessionExpiry>.
class SessionExpiry : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void report() { Q_EMIT expired(); }

Q_SIGNALS:
    void expired();
};

} // namespace tolvi
