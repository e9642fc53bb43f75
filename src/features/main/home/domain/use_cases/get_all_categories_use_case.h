// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/main/home/domain/repositories/category_repo.h"

#include <memory>

namespace tolvi {

// Passes the request for the categories straight to the repository and hands back its task, so a
// failure arrives unchanged as the Result's left value.
class GetAllCategoriesUseCase {
public:
    explicit GetAllCategoriesUseCase(std::shared_ptr<CategoryRepo> repo) : m_repo(std::move(repo)) {}
    virtual ~GetAllCategoriesUseCase() = default;

    virtual QCoro::Task<Result<std::vector<CategoryEntity>>> call() { return m_repo->getAllCategories(); }

private:
    std::shared_ptr<CategoryRepo> m_repo;
};

} // namespace tolvi
