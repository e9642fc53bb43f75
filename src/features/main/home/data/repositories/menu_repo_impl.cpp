// SPDX-License-Identifier: Apache-2.0
#include "features/main/home/data/repositories/menu_repo_impl.h"

#include "core/helpers/app_vars.h"
#include "core/helpers/cache_helper.h"
#include "core/helpers/execute_and_handle_error.h"
#include "core/resources/api/data_source.h"
#include "core/service/api_client.h"
#include "core/shared/models/category_model.h"
#include "core/shared/models/product_model.h"
#include "core/utils/logger.h"
#include "features/product/data/datasources/product_cache.h"
#include "generated/s.h"

#include <QSet>

namespace tolvi {

namespace {

struct FetchedMenu {
    std::vector<CategoryModel> categories;
    std::vector<ProductModel> products;
};

// Every category, then every page of products. A page that repeats a
// product already received ends the list as a short page does (a backend
// that does not page answers the first page again).
QCoro::Task<FetchedMenu> fetchMenu(std::shared_ptr<ApiClient> api, int pageSize) {
    FetchedMenu menu;
    // Each call in its own statement, as everywhere here (see below).
    QCoro::Task<std::vector<CategoryModel>> categories = api->getAllCategories(AppVars::bearerToken());
    menu.categories = co_await std::move(categories);
    QSet<QString> seen;
    for (int page = 1;; ++page) {
        if (page > MenuRepoImpl::kMaxPages)
            throw DecodeError("the product pages do not end");
        const QueryParameters query{{QStringLiteral("categoryId"), QStringLiteral("0")},
                                    {QStringLiteral("Page"), QString::number(page)},
                                    {QStringLiteral("ItemsPerPage"), QString::number(pageSize)}};
        QCoro::Task<std::vector<ProductModel>> request = api->getCategoryProducts(AppVars::bearerToken(), query);
        std::vector<ProductModel> models = co_await std::move(request);
        bool repeated = false;
        for (ProductModel &model : models) {
            if (model.productId) {
                const QString id = model.productId->toText();
                if (seen.contains(id)) {
                    repeated = true;
                    continue;
                }
                seen.insert(id);
            }
            menu.products.push_back(std::move(model));
        }
        if (repeated || qsizetype(models.size()) < pageSize)
            break;
    }
    co_return menu;
}

} // namespace

QCoro::Task<Result<QDateTime>> MenuRepoImpl::refreshMenu() {
    const QString signedIn = AppVars::token;
    // The wrapped call in a statement of its own, never as an argument
    // inside a co_await: with g++ 12 a lambda passed that way is destroyed
    // twice.
    QCoro::Task<Result<FetchedMenu>> call =
        executeAndHandleError([api = m_api, pageSize = m_pageSize]() { return fetchMenu(api, pageSize); });
    const Result<FetchedMenu> fetched = co_await std::move(call);
    if (fetched.isLeft())
        co_return Result<QDateTime>::left(fetched.leftValue());
    const FetchedMenu &menu = fetched.rightValue();
    if (AppVars::token != signedIn) {
        // Signed out (or in as someone else) while the menu was on its way:
        // it does not belong in the store any more.
        Log::warning(QStringLiteral("MenuRepo: the sign-in changed during the refresh; the menu is not stored"));
        co_return Result<QDateTime>::left(DataSourceExtension::getFailure(DataSource::cancel));
    }
    if (menu.products.empty()) {
        // Emptying the till's menu on one odd answer would stop the sales.
        Log::warning(QStringLiteral("MenuRepo: the backend sent a menu without products; the cached menu is kept"));
        co_return Result<QDateTime>::left(Failure{ResponseCode::noContent, currentS().menuRefreshEmpty()});
    }
    const QDateTime loadedAt = QDateTime::currentDateTimeUtc();
    try {
        CacheHelper::replaceCachedMenu(menu.categories, menu.products, loadedAt);
    } catch (const StoreError &e) {
        Log::error(QStringLiteral("MenuRepo: the new menu could not be stored; the cached menu is kept: ") +
                   QString::fromUtf8(e.what()));
        co_return Result<QDateTime>::left(Failure{ResponseCode::cacheError, currentS().menuRefreshNotStored()});
    }
    QList<ProductEntity> products;
    products.reserve(qsizetype(menu.products.size()));
    for (const ProductModel &model : menu.products)
        products.append(model.toEntity());
    ProductCache::adopt(products);
    co_return Result<QDateTime>::right(loadedAt);
}

MenuAge MenuRepoImpl::menuAge() {
    const qsizetype products = CacheHelper::prefs().listSize(CacheKeys::cachedProductListKey.str());
    return MenuAge{products > 0, CacheHelper::getMenuLoadedAt()};
}

} // namespace tolvi
