// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "http_message.h"

namespace sandbox {

class Auth;
class Catalogue;
class FaultInjector;
class HeldConnections;
class Journal;

// The admin interface under "/__admin/" on the same port, for tests and
// people driving the sandbox. Its calls are never journaled nor faulted.
//
//   GET    /__admin/faults         -> [rule, ...]
//   POST   /__admin/faults         body: rule or [rule, ...]  -> 201 [added rule, ...]
//   POST   /__admin/reset          clears every fault and closes held connections -> {"released": n}
//   POST   /__admin/expire-tokens  -> {"expired": n}
//   GET    /__admin/journal        -> [entry, ...], oldest first
//   DELETE /__admin/journal        -> {"cleared": true}
//   POST   /__admin/price          body: {"ProductID": 3, "SalePrice": 12.5} -> the same; no such product: 404
//
// A rule's JSON form is described at FaultRule (faults.h), an entry's at Journal.
class Admin {
public:
    Admin(FaultInjector &faults, Journal &journal, Auth &auth, HeldConnections &held, Catalogue &catalogue);

    static bool isAdminPath(const QString &path);
    HttpReply handle(const HttpRequest &request);

private:
    FaultInjector &m_faults;
    Journal &m_journal;
    Auth &m_auth;
    HeldConnections &m_held;
    Catalogue &m_catalogue;
};

} // namespace sandbox
