// SPDX-License-Identifier: Apache-2.0
#include "api.h"

#include "accounts.h"
#include "auth.h"
#include "catalogue.h"
#include "invoices.h"

#include <cstdio>

namespace sandbox {

namespace {

// Sends a request to its handler in stages, and the stage that fails decides the reply. A path
// outside the base or unknown gives 404, a known path with another method 405, and a missing or
// invalid token 401 before the handler runs. Pictures and invoice pages are matched by prefix
// ahead of the table of exact paths. Exceptions thrown on the way are turned into replies in
// handle, so handlers may throw BadRequest to refuse a request.
HttpReply notFound(const HttpRequest &request) {
    return HttpReply::message(
        404, QStringLiteral("No HTTP resource was found that matches the request URI '%1'.").arg(request.path));
}

} // namespace

Api::Api(Auth &auth, Accounts &accounts, Catalogue &catalogue, Invoices &invoices)
    : m_auth(auth), m_accounts(accounts), m_catalogue(catalogue), m_invoices(invoices) {}

HttpReply Api::handle(const HttpRequest &request) {
    try {
        return route(request);
    } catch (const BadRequest &e) {
        return HttpReply::message(400, QString::fromStdString(e.what()));
    } catch (const std::exception &e) {
        // The cause goes to stderr and the client gets a fixed text, unlike a BadRequest, whose
        // own message is sent.
        std::fprintf(stderr, "tolvi-sandbox: %s %s failed: %s\n", request.method.constData(), qPrintable(request.path),
                     e.what());
        return HttpReply::message(500, QStringLiteral("An error has occurred."));
    }
}

HttpReply Api::route(const HttpRequest &request) {
    if (!request.underBase)
        return notFound(request);
    const QString &path = request.route;

    // The 7 is the length of "images/", so "images/a.png" asks for "a.png"; the 8 below matches
    // "invoice/" likewise. These two return before the token check. Another method on such a path
    // falls through to the table, finds no entry and ends as 404, not 405.
    if (path.startsWith(QLatin1String("images/")) && request.method == "GET")
        return m_catalogue.picture(path.mid(7));
    if (path.startsWith(QLatin1String("invoice/")) && request.method == "GET")
        return m_invoices.page(path.mid(8));

    // Paths are matched exactly, as the terminal must spell them.
    struct Route {
        const char *method;
        const char *path;
        bool needsToken;
        // A plain function pointer, which keeps the table constexpr. The lambdas can therefore
        // capture nothing and get the Api as an argument.
        HttpReply (*handle)(Api &, const HttpRequest &, const Session &);
    };
    // A path can have one entry only: the search stops at the first equal path and compares the
    // method afterwards, so a second entry for another method would not be reached.
    static constexpr Route kRoutes[] = {
        {"POST", "Token", false, [](Api &api, const HttpRequest &r, const Session &) { return api.m_auth.signIn(r); }},
        {"GET", "api/POSInvoice/GetPOSDetails", false,
         [](Api &api, const HttpRequest &r, const Session &) { return api.m_accounts.posDetails(r); }},
        {"GET", "api/Category/GetAllCategories", true,
         [](Api &api, const HttpRequest &, const Session &) { return api.m_catalogue.categories(); }},
        {"GET", "api/Product/GetAllProductsByCategory", true,
         [](Api &api, const HttpRequest &r, const Session &) { return api.m_catalogue.products(r); }},
        {"GET", "api/POSInvoice/GetAllSalesInvoices", true,
         [](Api &api, const HttpRequest &r, const Session &s) { return api.m_invoices.list(r, s); }},
        {"POST", "api/POSInvoice/AddNewInvoice", true,
         [](Api &api, const HttpRequest &r, const Session &s) { return api.m_invoices.create(r, s); }},
        {"GET", "api/POSInvoice/GetInvoiceById", true,
         [](Api &api, const HttpRequest &r, const Session &s) { return api.m_invoices.details(r, s); }},
        {"GET", "api/POSInvoice/RmoveAccount", true,
         [](Api &api, const HttpRequest &r, const Session &s) { return api.m_accounts.removeAccount(r, s); }},
    };

    const Route *match = nullptr;
    for (const Route &r : kRoutes) {
        // The comparison respects case: "Token" matches, "token" gets the 404.
        if (path == QLatin1String(r.path)) {
            match = &r;
            break;
        }
    }
    if (!match)
        return notFound(request);
    if (request.method != match->method) {
        return HttpReply::message(405, QStringLiteral("The requested resource does not support http method '%1'.")
                                           .arg(QString::fromLatin1(request.method)));
    }
    // Handlers without a token get an empty Session that stands for no employee. An entry that
    // uses its session must therefore set needsToken.
    if (!match->needsToken)
        return match->handle(*this, request, Session{});

    const std::optional<Session> session = m_auth.authenticate(request);
    if (!session)
        return Auth::unauthorized();
    return match->handle(*this, request, *session);
}

} // namespace sandbox
