// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/resources/api/failure.h"
#include "core/shared/entities/product_entity.h"
#include "core/shared/models/category_model.h"
#include "core/state/common_states.h"
#include "core/state/cubit.h"
#include "features/payment/domain/entities/cart_product_entity.h"

#include <QCoroTask>
#include <QList>
#include <QSet>

#include <map>
#include <memory>
#include <vector>

namespace tolvi {

class GetProductsByCategoryUseCase;

// A list of products held by states and screens. Copies share the elements
// until one of them is changed, so handing the same list to a state, the
// grid and the search base costs nothing.
using ProductList = QList<ProductEntity>;

// "[ProductEntity(...), ...]", the list's text form in state logs.
QString productListText(const ProductList &products);

struct ProductStates {
    static constexpr const char *kName = "ProductStates";
    using Initial = InitialState;
    using Loading = LoadingState;
    // Products of the chosen category.
    struct GetProductsSuccess {
        static constexpr const char *kName = "getProductsSuccess";
        ProductList products;
        bool operator==(const GetProductsSuccess &) const = default;
        QString fields() const { return QStringLiteral("products: ") + productListText(products); }
    };
    struct Error {
        static constexpr const char *kName = "error";
        Failure failure;
        bool operator==(const Error &) const = default;
        QString fields() const { return QStringLiteral("failure: ") + failure.toText(); }
    };
    // Result of the last search.
    struct Search {
        static constexpr const char *kName = "search";
        ProductList products;
        bool operator==(const Search &) const = default;
        QString fields() const { return QStringLiteral("products: ") + productListText(products); }
    };
    using Variant = std::variant<Initial, Loading, GetProductsSuccess, Error, Search>;
};

// The products of the home grid (cache first, filtered by category, searched
// by name) and, on the product details screen, the option choice of one
// dish.
class ProductCubit : public Cubit<ProductStates> {
    Q_OBJECT
public:
    explicit ProductCubit(std::shared_ptr<GetProductsByCategoryUseCase> useCase, QObject *parent = nullptr);
    ~ProductCubit() override;

    // --- Loading and search (home screen)

    // loading, then getProductsSuccess or error. With products in the cache
    // the backend is not asked: "CategoryID" 0 takes the whole cache, any
    // other value the cached products of that category (compared as
    // numbers, 3 == 3.0), in cache order. With an empty cache the backend's
    // answer is shown and appended to the cache in answer order. A cached
    // entry that no longer decodes ends in error with the cacheError failure.
    // When a newer load starts before this one has its answer, this one
    // ends without a state (its answer is still cached).
    QCoro::Task<> getProductsByCategory(CategoryModel query);

    // The text of the home search box.
    const QString &searchController() const { return m_searchController; }
    void setSearchController(const QString &text) { m_searchController = text; }
    // The list the home grid last showed from a getProductsSuccess state: the
    // base of searches.
    const ProductList &shownProducts() const { return m_shownProducts; }
    void setShownProducts(const ProductList &products) { m_shownProducts = products; }
    const ProductList &searchResult() const { return m_searchResult; }
    // Keeps the shown products whose "ProductName" contains the search text
    // (exact characters, case-sensitive, untrimmed); an empty text keeps all.
    // Emits search with the result.
    void searchHome();
    static ProductList filterByName(const ProductList &products, const QString &text);

    // --- Option choice (product details screen)

    // Log line "sake price = <SalePrice>"; the running price starts at the
    // dish's "SalePrice" (0 when absent).
    void setProductDetails(const ProductEntity &product);
    const ProductEntity &currentProduct() const { return m_currentProduct; }
    const Number &runningPrice() const { return m_runningPrice; }
    // Chosen option id of each single-choice group, by group position.
    const std::map<int, Number> &radioChoice() const { return m_radioChoice; }
    const QSet<Number> &checkedIds() const { return m_checkedIds; }
    // Every choice in the order made (one id per entry) and the chosen option
    // records, parallel to it.
    const std::vector<std::vector<Number>> &chosenIds() const { return m_chosenIds; }
    const std::vector<SpecificationDetailEntity> &chosenOptions() const { return m_chosenOptions; }

    // The option groups of the current dish (none when it has no list).
    const std::vector<SpecificationEntity> &groups() const;
    // A group with "NumberCanAdded" 1 takes one option (radio buttons);
    // any other value any number of them (check boxes).
    static bool isSingleChoice(const SpecificationEntity &group);
    // What a choice records: the option's "Id", 0 when absent.
    static Number optionId(const SpecificationDetailEntity &option);
    static Number optionPrice(const SpecificationDetailEntity &option);

    // Chooses `option` in the single-choice group at `groupIndex`, undoing
    // the group's earlier choice.
    void chooseRadio(int groupIndex, const SpecificationDetailEntity &option);
    // Checks or unchecks `option` of a multiple-choice group.
    void setChecked(const SpecificationDetailEntity &option, bool checked);
    bool isChecked(const SpecificationDetailEntity &option) const;
    bool isChosen(int groupIndex, const SpecificationDetailEntity &option) const;

    // Validation of one option row: valid when its group is not required;
    // in a required single-choice group when the group has a choice; in a
    // required multiple-choice group when this very option is checked.
    bool isRowValid(int groupIndex, const SpecificationDetailEntity &option) const;

    // The cart line of the current dish with the current choice.
    CartProductEntity buildCartLine(int quantity) const;

Q_SIGNALS:
    // The option choice changed (redraw the option list).
    void choiceChanged();

private:
    void removeChoiceAt(size_t index);

    std::shared_ptr<GetProductsByCategoryUseCase> m_useCase;
    quint64 m_loads = 0; // a load whose answer comes after a newer load started shows nothing
    QString m_searchController;
    ProductList m_shownProducts;
    ProductList m_searchResult;

    ProductEntity m_currentProduct;
    Number m_runningPrice;
    std::map<int, Number> m_radioChoice;
    QSet<Number> m_checkedIds;
    std::vector<std::vector<Number>> m_chosenIds;
    std::vector<SpecificationDetailEntity> m_chosenOptions;
};

} // namespace tolvi
