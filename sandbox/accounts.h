// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "auth.h"
#include "http_message.h"
#include "site_urls.h"

namespace sandbox {

class Storage;

// The cashier's point-of-sale details and account removal.
class Accounts {
public:
    Accounts(Storage &storage, Auth &auth, const SiteUrls &urls);

    // GET "api/POSInvoice/GetPOSDetails?userName=" (no token needed).
    HttpReply posDetails(const HttpRequest &request);

    // GET "api/POSInvoice/RmoveAccount?EmpId=": a cashier may remove only their own account.
    HttpReply removeAccount(const HttpRequest &request, const Session &session);

private:
    Storage &m_storage;
    Auth &m_auth;
    const SiteUrls &m_urls;
};

} // namespace sandbox
