#include "features/product/data/repositories/product_repo_impl.h"

#include "core/helpers/execute_and_handle_error.h"
#include "core/service/api_client.h"
#include "core/utils/app_vars.h"

namespace tolvi {

QueryParameters ProductRepoImpl::queryParameters(const CategoryModel &query) {
    return {{QStringLiteral("categoryId"), query.categoryId.value_or(Number(1)).toText()},
            {QStringLiteral("Page"), query.page.value_or(Number(1)).toText()},
            {QStringLiteral("ItemsPerPage"), query.limit.value_or(Number(150)).toText()}};
}

QCoro::Task<Result<std::vector<ProductEntity>>> ProductRepoImpl::getProductByCategory(CategoryModel query) {
    std::shared_ptr<ApiClient> api = m_api;
    QueryParameters parameters = queryParameters(query);
    co_return co_await executeAndHandleError([api, parameters]() -> QCoro::Task<std::vector<ProductEntity>> {
        const std::vector<ProductModel> models = co_await api->getCategoryProducts(AppVars::bearerToken(), parameters);
        std::vector<ProductEntity> products;
        products.reserve(models.size());
        for (const ProductModel &model : models)
            products.push_back(model.toEntity());
        co_return products;
    });
}

} // namespace tolvi
