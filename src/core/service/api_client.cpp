// SPDX-License-Identifier: Apache-2.0
#include "core/service/api_client.h"

namespace tolvi {

namespace {
// Turns each backend operation into one HTTP request and its answer into models or JSON. An
// operation gets a request from request(), adds its query, body or headers, and awaits send(),
// which hands it to the shared client. The answer then passes through jsonBody, which checks the
// outer shape before anything is decoded. The operations are coroutines that use the members, so
// the ApiClient has to outlive the tasks it returns.
QueryParameters numberParameter(const char *name, const Number &value) {
    return {{QString::fromLatin1(name), value.toText()}};
}
} // namespace

ApiClient::ApiClient(std::shared_ptr<HttpClient> client, QUrl baseUrl)
    : m_client(std::move(client)), m_baseUrl(std::move(baseUrl)) {}

QUrl ApiClient::_combineBaseUrls(const QUrl &clientBaseUrl, const QUrl &baseUrl) {
    if (baseUrl.isEmpty() || baseUrl.toString().trimmed().isEmpty())
        return clientBaseUrl;
    if (!baseUrl.isRelative())
        return baseUrl;
    // The trailing slash of the client's base matters: "v2/" resolved against a base path "/pos/"
    // gives "/pos/v2/", but against "/pos" it gives "/v2/".
    return clientBaseUrl.resolved(baseUrl);
}

HttpRequest ApiClient::request(QByteArray method, QString path, const std::optional<QString> &token) const {
    HttpRequest r;
    r.method = std::move(method);
    r.path = std::move(path);
    // Worked out for each request, so a new address from setBaseUrl applies to the next operation.
    r.baseUrl = _combineBaseUrls(m_client->options().baseUrl, m_baseUrl);
    // Only an absent token leaves the header out; a token that is present but empty still adds it.
    if (token)
        r.headers.append({"Authorization", token->toUtf8()});
    return r;
}

QCoro::Task<HttpResponseData> ApiClient::send(HttpRequest request) {
    co_return co_await m_client->fetch(std::move(request));
}

// Returns a reference to the JSON obtained from `response`, so callers keep the response in a
// local variable while they use it.
const Json &ApiClient::jsonBody(const HttpResponseData &response, bool array, const char *what) {
    const Json *body = response.json();
    if (!body)
        throw DecodeError(std::string(what) + ": the answer is not JSON" +
                          (response.rawBody.isEmpty() ? std::string(" (empty body)") : std::string()));
    // Picks the check by the expected kind. If "invoices" wants an array and receives an object,
    // the text is "invoices: expected a JSON array, got object".
    if (array ? !body->is_array() : !body->is_object())
        throw DecodeError(std::string(what) + ": expected a JSON " + (array ? "array" : "object") + ", got " +
                          body->type_name());
    return *body;
}

QCoro::Task<LoginModel> ApiClient::login(LoginModel form) {
    HttpRequest r = request("POST", QStringLiteral("Token"), std::nullopt);
    // No content type is set here, so the form goes out with the client's default one.
    r.body = formUrlEncode(form.toFormFields());
    const HttpResponseData response = co_await send(std::move(r));
    co_return decodeObject<LoginModel>(response, "LoginModel");
}

QCoro::Task<PosData> ApiClient::getPosData(std::optional<QString> userName) {
    HttpRequest r = request("GET", QStringLiteral("api/POSInvoice/GetPOSDetails"), std::nullopt);
    // An empty but present name is still sent as a parameter; only an absent one is dropped.
    if (userName)
        r.query.append({QStringLiteral("userName"), *userName});
    const HttpResponseData response = co_await send(std::move(r));
    co_return decodeObject<PosData>(response, "PosData");
}

QCoro::Task<std::vector<CategoryModel>> ApiClient::getAllCategories(std::optional<QString> token) {
    const HttpResponseData response =
        co_await send(request("GET", QStringLiteral("api/Category/GetAllCategories"), token));
    co_return decodeList<CategoryModel>(response, "CategoryModel");
}

QCoro::Task<std::vector<ProductModel>> ApiClient::getCategoryProducts(std::optional<QString> token,
                                                                      QueryParameters query) {
    HttpRequest r = request("GET", QStringLiteral("api/Product/GetAllProductsByCategory"), token);
    // Replaces the whole query, so the caller supplies every parameter, paging included.
    r.query = std::move(query);
    const HttpResponseData response = co_await send(std::move(r));
    co_return decodeList<ProductModel>(response, "ProductModel");
}

QCoro::Task<Json> ApiClient::getInvoicesJson(std::optional<QString> token, Number posId) {
    HttpRequest r = request("GET", QStringLiteral("api/POSInvoice/GetAllSalesInvoices"), token);
    r.query = numberParameter("POSId", posId);
    const HttpResponseData response = co_await send(std::move(r));
    // co_return copies the JSON into the task's result, so it outlives the local response.
    co_return jsonBody(response, true, "invoices");
}

QCoro::Task<Json> ApiClient::createInvoiceJson(std::optional<QString> token, std::optional<QString> contentType,
                                               Json invoice) {
    HttpRequest r = request("POST", QStringLiteral("api/POSInvoice/AddNewInvoice"), token);
    if (contentType)
        r.headers.append({"Content-Type", contentType->toUtf8()});
    // Writes compact JSON (-1 means no indentation) and keeps non-ASCII text as UTF-8. With the
    // replace handler, an invalid byte sequence in a text becomes the replacement character, where
    // the default handler would throw and the invoice would not be sent.
    r.body = QByteArray::fromStdString(invoice.dump(-1, ' ', false, Json::error_handler_t::replace));
    const HttpResponseData response = co_await send(std::move(r));
    co_return jsonBody(response, false, "invoice");
}

QCoro::Task<Json> ApiClient::getInvoiceDetailsJson(std::optional<QString> token, Number invoiceId) {
    HttpRequest r = request("GET", QStringLiteral("api/POSInvoice/GetInvoiceById"), token);
    r.query = numberParameter("invoiceId", invoiceId);
    const HttpResponseData response = co_await send(std::move(r));
    co_return jsonBody(response, false, "invoice details");
}

QCoro::Task<DeleteAccountModel> ApiClient::deleteAccount(std::optional<QString> token, Number empId) {
    HttpRequest r = request("GET", QStringLiteral("/api/POSInvoice/RmoveAccount"), token);
    r.query = numberParameter("EmpId", empId);
    const HttpResponseData response = co_await send(std::move(r));
    co_return decodeObject<DeleteAccountModel>(response, "DeleteAccountModel");
}

} // namespace tolvi
