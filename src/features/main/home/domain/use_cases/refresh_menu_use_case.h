// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/main/home/domain/repositories/menu_repo.h"

#include <memory>

namespace tolvi {

// Starts the repository's menu refresh and returns its task; keeping a second refresh from
// overlapping the first is left to the caller.
class RefreshMenuUseCase {
public:
    explicit RefreshMenuUseCase(std::shared_ptr<MenuRepo> repo) : m_repo(std::move(repo)) {}
    virtual ~RefreshMenuUseCase() = default;

    virtual QCoro::Task<Result<QDateTime>> call() { return m_repo->refreshMenu(); }

private:
    std::shared_ptr<MenuRepo> m_repo;
};

} // namespace tolvi
