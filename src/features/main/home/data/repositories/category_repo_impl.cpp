#include "features/main/home/data/repositories/category_repo_impl.h"

#include "core/helpers/execute_and_handle_error.h"
#include "core/service/api_client.h"
#include "core/utils/app_vars.h"

namespace tolvi {

QCoro::Task<Result<std::vector<CategoryEntity>>> CategoryRepoImpl::getAllCategories() {
    std::shared_ptr<ApiClient> api = m_api;
    co_return co_await executeAndHandleError([api]() -> QCoro::Task<std::vector<CategoryEntity>> {
        const std::vector<CategoryModel> models = co_await api->getAllCategories(AppVars::bearerToken());
        std::vector<CategoryEntity> categories;
        categories.reserve(models.size());
        for (const CategoryModel &model : models)
            categories.push_back(model.toEntity());
        co_return categories;
    });
}

} // namespace tolvi
