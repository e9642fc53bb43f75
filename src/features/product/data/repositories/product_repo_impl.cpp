// SPDX-License-Identifier: Apache-2.0
#include "features/product/data/repositories/product_repo_impl.h"

#include "core/helpers/app_vars.h"
#include "core/helpers/execute_and_handle_error.h"
#include "core/service/api_client.h"

namespace tolvi {

QueryParameters ProductRepoImpl::queryParameters(const CategoryModel &query) {
    return {{QStringLiteral("categoryId"), query.categoryId.value_or(Number(1)).toText()},
            {QStringLiteral("Page"), query.page.value_or(Number(1)).toText()},
            {QStringLiteral("ItemsPerPage"), query.limit.value_or(Number(150)).toText()}};
}

namespace {
// The request and the conversion of its records; the handle and the query
// are held by value for as long as the request runs.
QCoro::Task<std::vector<ProductEntity>> fetchProducts(std::shared_ptr<ApiClient> api, QueryParameters parameters) {
    // The call in its own statement, as everywhere here (see below).
    QCoro::Task<std::vector<ProductModel>> request = api->getCategoryProducts(AppVars::bearerToken(), parameters);
    const std::vector<ProductModel> models = co_await std::move(request);
    std::vector<ProductEntity> products;
    products.reserve(models.size());
    for (const ProductModel &model : models)
        products.push_back(model.toEntity());
    co_return products;
}
} // namespace

QCoro::Task<Result<std::vector<ProductEntity>>> ProductRepoImpl::getProductByCategory(CategoryModel query) {
    // The wrapped call is made in a statement of its own, never as an
    // argument inside a co_await: with g++ 12 a lambda passed that way is
    // destroyed twice.
    QCoro::Task<Result<std::vector<ProductEntity>>> call = executeAndHandleError(
        [api = m_api, parameters = queryParameters(query)]() { return fetchProducts(api, parameters); });
    co_return co_await std::move(call);
}

} // namespace tolvi
