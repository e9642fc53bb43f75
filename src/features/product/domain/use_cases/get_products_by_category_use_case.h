// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/product/domain/repositories/product_repo.h"

#include <memory>

namespace tolvi {

// Passes a category query straight to the repository and hands back its task unchanged; call() is
// virtual, so a subclass can answer instead, and the repository must not be null.
class GetProductsByCategoryUseCase {
public:
    explicit GetProductsByCategoryUseCase(std::shared_ptr<ProductRepo> repo) : m_repo(std::move(repo)) {}
    virtual ~GetProductsByCategoryUseCase() = default;

    virtual QCoro::Task<Result<std::vector<ProductEntity>>> call(CategoryModel query) {
        return m_repo->getProductByCategory(std::move(query));
    }

private:
    std::shared_ptr<ProductRepo> m_repo;
};

} // namespace tolvi
