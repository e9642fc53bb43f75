// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/main/home/domain/repositories/menu_repo.h"

#include <memory>

namespace tolvi {

// Asks the repository for the cached menu's age, without suspending, and lets a StoreError
// through, so the caller has to catch it.
class GetMenuAgeUseCase {
public:
    explicit GetMenuAgeUseCase(std::shared_ptr<MenuRepo> repo) : m_repo(std::move(repo)) {}
    virtual ~GetMenuAgeUseCase() = default;

    virtual MenuAge call() { return m_repo->menuAge(); }

private:
    std::shared_ptr<MenuRepo> m_repo;
};

} // namespace tolvi
