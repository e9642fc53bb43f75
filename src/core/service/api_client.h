// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/service/http_client.h"
#include "core/shared/json/fields.h"
#include "core/shared/models/category_model.h"
#include "core/shared/models/delete_account_model.h"
#include "core/shared/models/login_model.h"
#include "core/shared/models/pos_data.h"
#include "core/shared/models/product_model.h"

#include <QCoroTask>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

namespace tolvi {

// The backend's REST operations, each one request on the shared HTTP client.
// Every operation answers the decoded record or list; a failed request
// throws the TransportError of the client, and a success answer that does
// not have the expected shape throws DecodeError.
//
// `token` is the value of the "Authorization" header, AppVars::bearerToken()
// ("Bearer " and the token); a header without a value is left out.
class ApiClient {
public:
    // `baseUrl` empty: the client's base address.
    explicit ApiClient(std::shared_ptr<HttpClient> client, QUrl baseUrl = {});

    const QUrl &baseUrl() const { return m_baseUrl; }
    void setBaseUrl(QUrl url) { m_baseUrl = std::move(url); }
    HttpClient &client() { return *m_client; }

    // 1. POST "Token", form fields "username", "password", "grant_type".
    QCoro::Task<LoginModel> login(LoginModel form);
    // 2. GET "api/POSInvoice/GetPOSDetails" ?userName=, without
    //    "Authorization"; no parameter for an absent user name.
    QCoro::Task<PosData> getPosData(std::optional<QString> userName);

    // 3. GET "api/Category/GetAllCategories": a JSON array of categories.
    QCoro::Task<std::vector<CategoryModel>> getAllCategories(std::optional<QString> token);
    // 4. GET "api/Product/GetAllProductsByCategory" with the given query
    //    ("categoryId", "Page", "ItemsPerPage", sent as given, in order): a
    //    JSON array of products.
    QCoro::Task<std::vector<ProductModel>> getCategoryProducts(std::optional<QString> token, QueryParameters query);

    // 5. GET "api/POSInvoice/GetAllSalesInvoices" ?POSId=: a JSON array of
    //    invoices.
    QCoro::Task<Json> getInvoicesJson(std::optional<QString> token, Number posId);
    // 6. POST "api/POSInvoice/AddNewInvoice", the invoice as a JSON body with
    //    "Content-Type" (normally "application/json") in place of the
    //    client's default content type: the invoice object answered.
    QCoro::Task<Json> createInvoiceJson(std::optional<QString> token, std::optional<QString> contentType, Json invoice);
    // 7. GET "api/POSInvoice/GetInvoiceById" ?invoiceId=: the details object.
    QCoro::Task<Json> getInvoiceDetailsJson(std::optional<QString> token, Number invoiceId);

    // 8. GET "/api/POSInvoice/RmoveAccount" ?EmpId=.
    QCoro::Task<DeleteAccountModel> deleteAccount(std::optional<QString> token, Number empId);

    // The base of a request: the client's base when `baseUrl` is empty or
    // blank, `baseUrl` when it is absolute, else `baseUrl` resolved against
    // the client's.
    static QUrl _combineBaseUrls(const QUrl &clientBaseUrl, const QUrl &baseUrl);

    // A success answer decoded as one object of R, or as an array of objects
    // of R; DecodeError otherwise.
    template <typename R> static R decodeObject(const HttpResponseData &response, const char *what);
    template <typename R> static std::vector<R> decodeList(const HttpResponseData &response, const char *what);

private:
    HttpRequest request(QByteArray method, QString path, const std::optional<QString> &token) const;
    QCoro::Task<HttpResponseData> send(HttpRequest request);
    // The answer as JSON of the given kind (object or array).
    static const Json &jsonBody(const HttpResponseData &response, bool array, const char *what);

    std::shared_ptr<HttpClient> m_client;
    QUrl m_baseUrl;
};

template <typename R> R ApiClient::decodeObject(const HttpResponseData &response, const char *what) {
    const Json &body = jsonBody(response, false, what);
    try {
        return R::fromJson(body);
    } catch (const Json::exception &e) {
        throw DecodeError(std::string(what) + ": " + e.what());
    }
}

template <typename R> std::vector<R> ApiClient::decodeList(const HttpResponseData &response, const char *what) {
    const Json &body = jsonBody(response, true, what);
    std::vector<R> out;
    out.reserve(body.size());
    for (size_t i = 0; i < body.size(); ++i) {
        try {
            fields::requireObject(body[i], what);
            out.push_back(R::fromJson(body[i]));
        } catch (const DecodeError &e) {
            throw DecodeError(std::string(what) + "[" + std::to_string(i) + "]: " + e.what());
        } catch (const Json::exception &e) {
            throw DecodeError(std::string(what) + "[" + std::to_string(i) + "]: " + e.what());
        }
    }
    return out;
}

} // namespace tolvi
