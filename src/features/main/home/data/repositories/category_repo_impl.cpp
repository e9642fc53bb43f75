// SPDX-License-Identifier: Apache-2.0
#include "features/main/home/data/repositories/category_repo_impl.h"

#include "core/helpers/app_vars.h"
#include "core/helpers/execute_and_handle_error.h"
#include "core/service/api_client.h"

namespace tolvi {

namespace {
// The request and the conversion of its records; the handle is held by value
// for as long as the request runs.
QCoro::Task<std::vector<CategoryEntity>> fetchCategories(std::shared_ptr<ApiClient> api) {
    // The call in its own statement, as everywhere here (see below).
    QCoro::Task<std::vector<CategoryModel>> request = api->getAllCategories(AppVars::bearerToken());
    const std::vector<CategoryModel> models = co_await std::move(request);
    std::vector<CategoryEntity> categories;
    categories.reserve(models.size());
    for (const CategoryModel &model : models)
        categories.push_back(model.toEntity());
    co_return categories;
}
} // namespace

QCoro::Task<Result<std::vector<CategoryEntity>>> CategoryRepoImpl::getAllCategories() {
    // The wrapped call in a statement of its own, never as an argument
    // inside a co_await: with g++ 12 a lambda passed that way is destroyed
    // twice.
    QCoro::Task<Result<std::vector<CategoryEntity>>> call =
        executeAndHandleError([api = m_api]() { return fetchCategories(api); });
    co_return co_await std::move(call);
}

} // namespace tolvi
