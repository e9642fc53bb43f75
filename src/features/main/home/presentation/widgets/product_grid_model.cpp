// SPDX-License-Identifier: Apache-2.0
#include "features/main/home/presentation/widgets/product_grid_model.h"

#include "core/helpers/network_image_loader.h"
#include "features/product/presentation/manager/price_text.h"

namespace tolvi {

// Holds the product list and the cart's product ids side by side, and works out whether a row is
// in the cart when asked. New products reset the rows, while new cart ids only announce changed
// data, so a view keeps its current card. Callers of the row accessors must pass a row in range;
// data checks its index itself.
ProductGridModel::ProductGridModel(QObject *parent) : QAbstractListModel(parent) {}

// The cart ids are left as they are and apply to the new rows at once.
void ProductGridModel::setProducts(const ProductList &products) {
    beginResetModel();
    m_products = products;
    endResetModel();
}

QUrl ProductGridModel::imageUrlAt(int row) const {
    const ProductEntity &p = m_products.at(row);
    return p.filePath ? NetworkImageLoader::pictureUrl(*p.filePath) : QUrl();
}

bool ProductGridModel::isInCart(int row) const {
    const std::optional<Number> &id = m_products.at(row).productId;
    // Two empty optionals compare equal, so a product without an id matches a cart line without
    // one.
    return std::find(m_cartIds.begin(), m_cartIds.end(), id) != m_cartIds.end();
}

void ProductGridModel::setCartProductIds(std::vector<std::optional<Number>> ids) {
    // Compares order and duplicates too, so the same ids in another order still cause a repaint.
    if (ids == m_cartIds)
        return;
    m_cartIds = std::move(ids);
    // Covers all rows, as the ones affected are not worked out; an empty list has no first or last
    // index to report.
    if (!m_products.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_products.size()) - 1), {InCartRole});
}

int ProductGridModel::rowCount(const QModelIndex &parent) const {
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : int(m_products.size());
}

QVariant ProductGridModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= m_products.size())
        return {};
    const ProductEntity &p = m_products.at(index.row());
    switch (role) {
    case Qt::DisplayRole: return p.productName.value_or(QString());
    case Qt::AccessibleTextRole:
        return p.productName.value_or(QString()) + QLatin1Char(' ') + PriceText::card(p.salePrice);
    case PriceTextRole: return PriceText::card(p.salePrice);
    case ImageUrlRole: return imageUrlAt(index.row());
    case InCartRole: return isInCart(index.row());
    case ProductIdRole: return p.productId ? p.productId->toText() : QString();
    default: return {};
    }
}

QHash<int, QByteArray> ProductGridModel::roleNames() const {
    auto names = QAbstractListModel::roleNames();
    names.insert(PriceTextRole, "priceText");
    names.insert(ImageUrlRole, "imageUrl");
    names.insert(InCartRole, "inCart");
    names.insert(ProductIdRole, "productId");
    return names;
}

} // namespace tolvi
