// SPDX-License-Identifier: Apache-2.0
#include "features/product/presentation/manager/product_cubit.h"

#include "core/resources/api/data_source.h"
#include "core/utils/logger.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/product/data/datasources/product_cache.h"
#include "features/product/domain/use_cases/get_products_by_category_use_case.h"

#include <QMutex>
#include <QPointer>

namespace tolvi {

namespace {
// The text of the last few lists, kept with the list itself (which keeps its
// elements alive and unchanged): a list of thousands of products is written
// out once, not at every state change that shows it again.
struct ListText {
    ProductList list;
    QString text;
};
std::vector<ListText> &recentTexts() {
    static std::vector<ListText> texts;
    return texts;
}
// State texts are made on the logging thread, and by anyone asking a holder
// for its state's text.
QMutex &recentTextsMutex() {
    static QMutex mutex;
    return mutex;
}
constexpr size_t kRecentTexts = 2;
constexpr qsizetype kRememberFrom = 64; // short lists are cheap to write out
} // namespace

QString productListText(const ProductList &products) {
    auto &recent = recentTexts();
    const bool remember = products.size() >= kRememberFrom;
    if (remember) {
        QMutexLocker lock(&recentTextsMutex());
        for (auto it = recent.begin(); it != recent.end(); ++it) {
            // Comparing buffer address and size avoids comparing thousands of elements; copies of
            // one list share a buffer. The stored copy keeps that buffer alive, so its address
            // cannot come to belong to another list.
            if (it->list.constData() == products.constData() && it->list.size() == products.size()) {
                // Moves the hit to the front and shifts those before it back by one: [A, B] with a
                // hit on B becomes [B, A]. The last entry is thus the one to drop when the store
                // is full.
                std::rotate(recent.begin(), it, it + 1);
                return recent.front().text;
            }
        }
    }
    QString text;
    // Reserves 1024 characters per product to limit reallocation; longer texts still fit, as the
    // string grows.
    text.reserve(products.size() * 1024);
    text += QLatin1Char('[');
    bool first = true;
    for (const ProductEntity &p : products) {
        if (!first)
            text += QStringLiteral(", ");
        first = false;
        text += p.toText();
    }
    text += QLatin1Char(']');
    if (remember) {
        // The lock is taken again only now, so writing out a long list does not hold up other
        // callers.
        QMutexLocker lock(&recentTextsMutex());
        recent.insert(recent.begin(), ListText{products, text});
        if (recent.size() > kRecentTexts)
            recent.pop_back();
    }
    return text;
}

ProductCubit::ProductCubit(std::shared_ptr<GetProductsByCategoryUseCase> useCase, QObject *parent)
    : Cubit(QStringLiteral("ProductCubit"), ProductStates::Initial{}, parent), m_useCase(std::move(useCase)) {}

ProductCubit::~ProductCubit() {
    close();
}

QCoro::Task<> ProductCubit::getProductsByCategory(CategoryModel query) {
    // Each call takes a new number. After a suspension, a load whose number is no longer m_loads
    // has been overtaken and must not emit its state.
    const quint64 load = ++m_loads;
    emitState(ProductStates::Loading{});

    // The cubit can be destroyed while the coroutine is suspended. After each co_await, self has
    // to be tested before any member, m_loads included, is touched.
    QPointer<ProductCubit> self(this);
    ProductList cached;
    try {
        // From memory at once; the first time, decoded without holding the
        // screen.
        QCoro::Task<ProductList> read = ProductCache::load();
        cached = co_await std::move(read);
    } catch (const std::exception &e) {
        if (!self || load != m_loads)
            co_return;
        // A cached entry that no longer decodes (or a store that cannot be
        // read): say so instead of leaving the grid loading.
        Log::error(QStringLiteral("ProductCubit: the cached products cannot be read: ") + QString::fromUtf8(e.what()));
        emitState(ProductStates::Error{DataSourceExtension::getFailure(DataSource::cacheError)});
        co_return;
    }
    if (!self || load != m_loads)
        co_return;
    // Once the cache holds anything, it answers every category. A category without products gives
    // a success with an empty list, not a request.
    if (!cached.isEmpty()) {
        if (query.categoryId == Number(0)) {
            emitState(ProductStates::GetProductsSuccess{cached});
            co_return;
        }
        ProductList products;
        for (const ProductEntity &product : std::as_const(cached)) {
            if (product.categoryId == query.categoryId)
                products.append(product);
        }
        emitState(ProductStates::GetProductsSuccess{std::move(products)});
        co_return;
    }

    // The local copy keeps the use case alive during the request even if the cubit goes away.
    std::shared_ptr<GetProductsByCategoryUseCase> useCase = m_useCase;
    if (!useCase) { // made without a registry (tests of other screens)
        emitState(ProductStates::Error{DataSourceExtension::getFailure(DataSource::kDefault)});
        co_return;
    }
    QCoro::Task<Result<std::vector<ProductEntity>>> call = useCase->call(std::move(query));
    const Result<std::vector<ProductEntity>> result = co_await std::move(call);
    if (!self)
        co_return;
    // This gates only the emitted states. An overtaken load still goes on to store its answer
    // below.
    const bool newest = load == m_loads;
    if (result.isLeft()) {
        if (newest)
            emitState(ProductStates::Error{result.leftValue()});
        co_return;
    }
    const std::vector<ProductEntity> &answer = result.rightValue();
    ProductList products;
    products.reserve(qsizetype(answer.size()));
    for (const ProductEntity &product : answer) {
        try {
            // A failed append costs only the cached copy; the product is still added to the list
            // shown now.
            ProductCache::append(product);
        } catch (const std::exception &e) {
            Log::error(QStringLiteral("ProductCubit: a product could not be cached: ") + QString::fromUtf8(e.what()));
        }
        products.append(product);
    }
    if (!products.isEmpty()) {
        try {
            ProductCache::noteLoadedNow();
        } catch (const std::exception &e) {
            Log::error(QStringLiteral("ProductCubit: the menu's load time could not be stored: ") +
                       QString::fromUtf8(e.what()));
        }
    }
    if (newest)
        emitState(ProductStates::GetProductsSuccess{std::move(products)});
}

// Matching is case-sensitive: "pi" finds "Spicy" but not "Pizza". A product without a name counts
// as an empty one, so it matches no search text.
ProductList ProductCubit::filterByName(const ProductList &products, const QString &text) {
    if (text.isEmpty())
        return products;
    ProductList out;
    for (const ProductEntity &p : products) {
        if (p.productName.value_or(QString()).contains(text, Qt::CaseSensitive))
            out.append(p);
    }
    return out;
}

void ProductCubit::searchHome() {
    // Filters the shown products, not the previous result, so shortening the search text brings
    // products back.
    m_searchResult = filterByName(m_shownProducts, m_searchController);
    emitState(ProductStates::Search{m_searchResult});
}

// --- Option choice

void ProductCubit::setProductDetails(const ProductEntity &product) {
    Log::dev(QStringLiteral("sake price = ") + toText(product.salePrice));
    // The running price starts at the sale price; option choices then add to it or take from it.
    m_runningPrice = product.salePrice.value_or(Number(0));
    m_currentProduct = product;
}

const std::vector<SpecificationEntity> &ProductCubit::groups() const {
    // A static empty vector lets the method return a reference when the product has no
    // specifications. Otherwise the reference points into m_currentProduct and must not be kept
    // across setProductDetails().
    static const std::vector<SpecificationEntity> none;
    return m_currentProduct.specifications ? *m_currentProduct.specifications : none;
}

bool ProductCubit::isSingleChoice(const SpecificationEntity &group) {
    return group.numberCanAdded == Number(1);
}

Number ProductCubit::optionId(const SpecificationDetailEntity &option) {
    return option.id.value_or(Number(0));
}

Number ProductCubit::optionPrice(const SpecificationDetailEntity &option) {
    return option.price.value_or(Number(0));
}

void ProductCubit::removeChoiceAt(size_t index) {
    // Entry k of both lists describes the same choice, so both are erased together. The index must
    // be below their size.
    m_chosenIds.erase(m_chosenIds.begin() + qsizetype(index));
    m_chosenOptions.erase(m_chosenOptions.begin() + qsizetype(index));
}

void ProductCubit::chooseRadio(int groupIndex, const SpecificationDetailEntity &option) {
    const Number id = optionId(option);
    // An earlier choice in this group is undone before the new one is added. With a sale price of
    // 20, choosing an option of 3 gives 23; switching to one of 5 goes back to 20, then to 25.
    if (auto earlier = m_radioChoice.find(groupIndex); earlier != m_radioChoice.end()) {
        const Number earlierId = earlier->second;
        const auto &all = groups();
        if (groupIndex >= 0 && size_t(groupIndex) < all.size() && all[size_t(groupIndex)].specificationDetails) {
            // m_radioChoice keeps only the id, so the earlier option is looked up in its group to
            // learn the price to subtract.
            for (const SpecificationDetailEntity &o : *all[size_t(groupIndex)].specificationDetails) {
                if (optionId(o) != earlierId)
                    continue;
                m_runningPrice = m_runningPrice - optionPrice(o);
                const std::vector<Number> entry{earlierId};
                for (size_t k = 0; k < m_chosenIds.size(); ++k) {
                    // The option is compared as well as the id, since an option of another group
                    // may carry the same id. One entry is removed, and the loop stops before using
                    // shifted indexes.
                    if (m_chosenIds[k] == entry && m_chosenOptions[k] == o) {
                        removeChoiceAt(k);
                        break;
                    }
                }
                break;
            }
        }
    }
    // Choosing the same option again leaves the price unchanged but moves its entry to the end of
    // both lists.
    m_radioChoice[groupIndex] = id;
    m_runningPrice = m_runningPrice + optionPrice(option);
    m_chosenIds.push_back({id});
    m_chosenOptions.push_back(option);
    Q_EMIT choiceChanged();
}

void ProductCubit::setChecked(const SpecificationDetailEntity &option, bool checked) {
    const Number id = optionId(option);
    // Expects a real change of state: the price is added or subtracted without looking at whether
    // the option was already checked.
    if (checked) {
        m_checkedIds.insert(id);
        m_runningPrice = m_runningPrice + optionPrice(option);
        m_chosenIds.push_back({id});
        m_chosenOptions.push_back(option);
    } else {
        m_checkedIds.remove(id);
        m_runningPrice = m_runningPrice - optionPrice(option);
        // Every entry of this option goes, from both lists together so that
        // entry k of one stays the partner of entry k of the other.
        const std::vector<Number> entry{id};
        // Runs backwards so that an erase shifts only entries already visited. Three entries are
        // visited as 2, 1, 0, and an empty list ends the loop at once.
        for (size_t k = m_chosenIds.size(); k-- > 0;) {
            if (m_chosenIds[k] == entry)
                removeChoiceAt(k);
        }
    }
    Q_EMIT choiceChanged();
}

bool ProductCubit::isChecked(const SpecificationDetailEntity &option) const {
    return m_checkedIds.contains(optionId(option));
}

bool ProductCubit::isChosen(int groupIndex, const SpecificationDetailEntity &option) const {
    const auto &all = groups();
    if (groupIndex < 0 || size_t(groupIndex) >= all.size())
        return false;
    // Single choices are kept per group index, while checked options share one set of ids across
    // all groups.
    if (isSingleChoice(all[size_t(groupIndex)])) {
        const auto it = m_radioChoice.find(groupIndex);
        return it != m_radioChoice.end() && it->second == optionId(option);
    }
    return isChecked(option);
}

bool ProductCubit::isRowValid(int groupIndex, const SpecificationDetailEntity &option) const {
    const auto &all = groups();
    if (groupIndex < 0 || size_t(groupIndex) >= all.size())
        return true;
    const SpecificationEntity &group = all[size_t(groupIndex)];
    // A group whose required flag is absent counts as optional.
    if (group.required != true)
        return true;
    // One choice makes every row of a single-choice group valid; in other required groups each row
    // depends on its own check.
    if (isSingleChoice(group))
        return m_radioChoice.count(groupIndex) > 0;
    return isChecked(option);
}

CartProductEntity ProductCubit::buildCartLine(int quantity) const {
    const ProductEntity &p = m_currentProduct;
    CartProductEntity line;
    line.productId = p.productId;
    line.productName = p.productName;
    line.salePrice = p.salePrice.value_or(Number(0));
    line.costPrice = p.estimatedCostPrice;
    line.taxId = p.salesTaxId;
    line.imagePath = p.filePath;
    // unitPrice includes the chosen options, while salePrice above stays the bare product price.
    // The tax is worked out from the price with options.
    line.unitPrice = m_runningPrice;
    line.unitTax = m_runningPrice.toDouble() * CartCubit::vatRate;
    line.taxRate = CartCubit::vatRate;
    line.quantity = quantity;
    for (size_t k = 0; k < m_chosenIds.size(); ++k) {
        // Specs are numbered from 1 in the order of choice, and specs[k] belongs to
        // specDetails[k].
        line.specs.push_back(CartProductSpecsEntity{int(k) + 1});
        line.specDetails.push_back(CartProductSpecsDetailsEntity(m_chosenOptions[k]));
    }
    return line;
}

} // namespace tolvi
