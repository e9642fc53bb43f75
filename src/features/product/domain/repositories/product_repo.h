// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/product_entity.h"
#include "core/shared/models/category_model.h"
#include "core/shared/result.h"

#include <QCoroTask>

#include <vector>

namespace tolvi {

// Where the menu's products come from.
class ProductRepo {
public:
    virtual ~ProductRepo() = default;
    // The products of the query's category ("CategoryID" 0: every
    // category), or the failure of the request.
    virtual QCoro::Task<Result<std::vector<ProductEntity>>> getProductByCategory(CategoryModel query) = 0;
};

} // namespace tolvi
