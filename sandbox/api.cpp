#include "api.h"

#include "accounts.h"
#include "auth.h"
#include "catalogue.h"
#include "invoices.h"

#include <cstdio>
#include <functional>

namespace sandbox {

namespace {

enum class Access { Public, Token };

struct Route {
    const char *method;
    const char *path;
    Access access;
};

// Paths are matched exactly, as the terminal must spell them.
constexpr Route kRoutes[] = {
    {"POST", "Token", Access::Public},
    {"GET", "api/POSInvoice/GetPOSDetails", Access::Public},
    {"GET", "api/Category/GetAllCategories", Access::Token},
    {"GET", "api/Product/GetAllProductsByCategory", Access::Token},
    {"GET", "api/POSInvoice/GetAllSalesInvoices", Access::Token},
    {"POST", "api/POSInvoice/AddNewInvoice", Access::Token},
    {"GET", "api/POSInvoice/GetInvoiceById", Access::Token},
    {"GET", "api/POSInvoice/RmoveAccount", Access::Token},
};

HttpReply notFound(const HttpRequest &request) {
    return HttpReply::message(404, QStringLiteral("No HTTP resource was found that matches the request URI '%1'.")
                                       .arg(request.path));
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
        std::fprintf(stderr, "tolvi-sandbox: %s %s failed: %s\n", request.method.constData(),
                     qPrintable(request.path), e.what());
        return HttpReply::message(500, QStringLiteral("An error has occurred."));
    }
}

HttpReply Api::route(const HttpRequest &request) {
    if (!request.underBase)
        return notFound(request);
    const QString &path = request.route;

    if (path.startsWith(QLatin1String("images/")) && request.method == "GET")
        return m_catalogue.picture(path.mid(7));
    if (path.startsWith(QLatin1String("invoice/")) && request.method == "GET")
        return m_invoices.page(path.mid(8));

    const Route *match = nullptr;
    for (const Route &r : kRoutes) {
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
    if (match->access == Access::Public) {
        if (path == QLatin1String("Token"))
            return m_auth.signIn(request);
        return m_accounts.posDetails(request);
    }

    const std::optional<Session> session = m_auth.authenticate(request);
    if (!session)
        return Auth::unauthorized();
    if (path == QLatin1String("api/Category/GetAllCategories"))
        return m_catalogue.categories();
    if (path == QLatin1String("api/Product/GetAllProductsByCategory"))
        return m_catalogue.products(request);
    if (path == QLatin1String("api/POSInvoice/GetAllSalesInvoices"))
        return m_invoices.list(request, *session);
    if (path == QLatin1String("api/POSInvoice/AddNewInvoice"))
        return m_invoices.create(request, *session);
    if (path == QLatin1String("api/POSInvoice/GetInvoiceById"))
        return m_invoices.details(request, *session);
    return m_accounts.removeAccount(request, *session);
}

} // namespace sandbox
