// SPDX-License-Identifier: Apache-2.0
#include "features/main/home/presentation/manager/category_cubit.h"

#include "core/helpers/cache_helper.h"
#include "core/resources/api/data_source.h"
#include "core/shared/models/category_model.h"
#include "core/utils/async.h"
#include "core/utils/logger.h"
#include "features/main/home/domain/use_cases/get_all_categories_use_case.h"

#include <QPointer>

namespace tolvi {

// Turns a load into a sequence of states: loading, then success or error, with the cache asked
// before the use case. A filled cache ends the load without suspending; only the backend path
// waits, and after that wait the cubit may be gone. The cached list wins however old it is, so
// newer categories show only once something else has replaced the cache.
CategoryCubit::CategoryCubit(std::shared_ptr<GetAllCategoriesUseCase> useCase, QObject *parent)
    : Cubit(QStringLiteral("CategoryCubit"), CategoryStates::Initial{}, parent), m_useCase(std::move(useCase)) {}

CategoryCubit::~CategoryCubit() {
    close();
}

QCoro::Task<> CategoryCubit::getAllCategories() {
    emitState(CategoryStates::Loading{});

    std::vector<CategoryModel> cached;
    try {
        cached = CacheHelper::getCachedCategories();
    } catch (const std::exception &e) {
        // A cached entry that no longer decodes (or a store that cannot be
        // read): say so instead of leaving the strip loading.
        Log::error(QStringLiteral("CategoryCubit: the cached categories cannot be read: ") +
                   QString::fromUtf8(e.what()));
        emitState(CategoryStates::Error{DataSourceExtension::getFailure(DataSource::cacheError)});
        co_return;
    }
    // An empty list counts as nothing cached, so the backend is asked again at each load until it
    // has sent categories.
    if (!cached.empty()) {
        std::vector<CategoryEntity> categories;
        categories.reserve(cached.size());
        for (const CategoryModel &model : cached)
            categories.push_back(model.toEntity());
        emitState(CategoryStates::Success{std::move(categories)});
        co_return;
    }

    // The cubit can be destroyed during the wait, which turns the QPointer null. The local
    // shared_ptr keeps the use case alive until the coroutine ends, even when m_useCase has gone
    // with the cubit.
    QPointer<CategoryCubit> self(this);
    std::shared_ptr<GetAllCategoriesUseCase> useCase = m_useCase;
    if (!useCase) { // made without a registry (tests of other screens)
        emitState(CategoryStates::Error{DataSourceExtension::getFailure(DataSource::kDefault)});
        co_return;
    }
    QCoro::Task<Result<std::vector<CategoryEntity>>> call = useCase->call();
    const Result<std::vector<CategoryEntity>> result = co_await std::move(call);
    if (!self)
        co_return;
    if (result.isLeft()) {
        emitState(CategoryStates::Error{result.leftValue()});
        co_return;
    }
    const std::vector<CategoryEntity> &categories = result.rightValue();
    for (const CategoryEntity &category : categories) {
        // Caught per category, so one that cannot be stored does not keep the others from being
        // cached or the answer from being shown.
        try {
            CacheHelper::cachedCategories(CategoryModel::fromEntity(category));
        } catch (const std::exception &e) {
            Log::error(QStringLiteral("CategoryCubit: a category could not be cached: ") + QString::fromUtf8(e.what()));
        }
    }
    emitState(CategoryStates::Success{categories});
}

} // namespace tolvi
