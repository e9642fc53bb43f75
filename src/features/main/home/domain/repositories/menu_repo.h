// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/result.h"
#include "features/main/home/domain/entities/menu_age.h"

#include <QCoroTask>
#include <QDateTime>

namespace tolvi {

// The menu as a whole: loading a fresh one from the backend in place of the
// cached one, and the age of the cached one.
class MenuRepo {
public:
    virtual ~MenuRepo() = default;
    // Loads every category and every page of products and, only once all
    // of it has arrived, puts it in place of the cached menu in one step.
    // Answers when it was loaded, or the failure; after a failure the cached
    // menu is the one there was before, whole.
    virtual QCoro::Task<Result<QDateTime>> refreshMenu() = 0;
    // The cached menu's age; throws StoreError when the store cannot be read.
    virtual MenuAge menuAge() = 0;
};

} // namespace tolvi
