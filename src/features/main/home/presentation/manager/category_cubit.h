// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/resources/api/failure.h"
#include "core/shared/entities/category_entity.h"
#include "core/state/common_states.h"
#include "core/state/cubit.h"

#include <QCoroTask>

#include <memory>
#include <vector>

namespace tolvi {

class GetAllCategoriesUseCase;

struct CategoryStates {
    static constexpr const char *kName = "CategoryStates";
    using Initial = InitialState;
    using Loading = LoadingState;
    // Categories to show, in cache or response order.
    struct Success {
        static constexpr const char *kName = "success";
        std::vector<CategoryEntity> categories;
        bool operator==(const Success &) const = default;
        QString fields() const { return QStringLiteral("categories: ") + toText(categories); }
    };
    struct Error {
        static constexpr const char *kName = "error";
        Failure failure;
        bool operator==(const Error &) const = default;
        QString fields() const { return QStringLiteral("failure: ") + failure.toText(); }
    };
    using Variant = std::variant<Initial, Loading, Success, Error>;
};

// Loads the categories of the home screen's strip, cache first: the cached
// list when there is one, otherwise the backend, whose answer is then
// cached.
class CategoryCubit : public Cubit<CategoryStates> {
    Q_OBJECT
public:
    explicit CategoryCubit(std::shared_ptr<GetAllCategoriesUseCase> useCase, QObject *parent = nullptr);
    ~CategoryCubit() override;

    // loading, then success or error. A cached list that no longer decodes
    // ends in error with the cacheError failure.
    QCoro::Task<> getAllCategories();

private:
    std::shared_ptr<GetAllCategoriesUseCase> m_useCase;
};

} // namespace tolvi
