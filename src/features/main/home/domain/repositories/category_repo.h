// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/category_entity.h"
#include "core/shared/result.h"

#include <QCoroTask>

#include <vector>

namespace tolvi {

// Where the menu's categories come from.
class CategoryRepo {
public:
    virtual ~CategoryRepo() = default;
    // The backend's categories, or the failure of the request.
    virtual QCoro::Task<Result<std::vector<CategoryEntity>>> getAllCategories() = 0;
};

} // namespace tolvi
