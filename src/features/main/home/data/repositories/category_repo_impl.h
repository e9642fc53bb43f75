// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/main/home/domain/repositories/category_repo.h"

#include <memory>

namespace tolvi {

class ApiClient;

// The category list request, run inside executeAndHandleError with the
// cashier's bearer token.
class CategoryRepoImpl final : public CategoryRepo {
public:
    explicit CategoryRepoImpl(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}
    QCoro::Task<Result<std::vector<CategoryEntity>>> getAllCategories() override;

private:
    std::shared_ptr<ApiClient> m_api;
};

} // namespace tolvi
