// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/main/home/domain/repositories/menu_repo.h"

#include <memory>

namespace tolvi {

class ApiClient;

// A fresh menu from the backend in place of the cached one: the category
// list request, then the products of every category ("categoryId" 0) page
// after page until a page comes back short, all inside
// executeAndHandleError with the cashier's bearer token. Only a menu that
// arrived whole, with at least one product, is stored, in one transaction
// with the time it was loaded (CacheHelper::replaceCachedMenu); the decoded
// products of the home screens follow it (ProductCache::adopt). A menu whose
// sign-in ended while it was on its way is not stored.
class MenuRepoImpl final : public MenuRepo {
public:
    // Products asked for per page; the same as a first load's.
    static constexpr int kDefaultPageSize = 150;
    // A backend whose pages never end stops the refresh here (with a
    // failure) instead of holding it for ever.
    static constexpr int kMaxPages = 1000;

    explicit MenuRepoImpl(std::shared_ptr<ApiClient> api, int pageSize = kDefaultPageSize)
        : m_api(std::move(api)), m_pageSize(pageSize > 0 ? pageSize : kDefaultPageSize) {}

    QCoro::Task<Result<QDateTime>> refreshMenu() override;
    MenuAge menuAge() override;

private:
    std::shared_ptr<ApiClient> m_api;
    int m_pageSize;
};

} // namespace tolvi
