// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/service/http_client.h"
#include "features/product/domain/repositories/product_repo.h"

#include <memory>

namespace tolvi {

class ApiClient;

// The products-by-category request, run inside executeAndHandleError with
// the cashier's bearer token.
class ProductRepoImpl final : public ProductRepo {
public:
    explicit ProductRepoImpl(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}
    QCoro::Task<Result<std::vector<ProductEntity>>> getProductByCategory(CategoryModel query) override;

    // The query string of a product load, in this order: "categoryId" (1
    // when the query has none), "Page" (1), "ItemsPerPage" (150).
    static QueryParameters queryParameters(const CategoryModel &query);

private:
    std::shared_ptr<ApiClient> m_api;
};

} // namespace tolvi
