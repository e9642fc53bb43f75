// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "http_message.h"

namespace sandbox {

class Accounts;
class Auth;
class Catalogue;
class Invoices;

// The backend's REST interface: routes a request below the base path to its
// handler, checks the bearer token where one is needed and turns refusals and
// internal errors into the backend's JSON error answers.
class Api {
public:
    Api(Auth &auth, Accounts &accounts, Catalogue &catalogue, Invoices &invoices);

    HttpReply handle(const HttpRequest &request);

private:
    HttpReply route(const HttpRequest &request);

    Auth &m_auth;
    Accounts &m_accounts;
    Catalogue &m_catalogue;
    Invoices &m_invoices;
};

} // namespace sandbox
