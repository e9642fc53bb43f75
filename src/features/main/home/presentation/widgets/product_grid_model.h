// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/product/presentation/manager/product_cubit.h"

#include <QAbstractListModel>
#include <QUrl>

#include <optional>
#include <vector>

namespace tolvi {

// The products of the home grid, one row per card, and which of them are in
// the cart. Resetting it with a new list costs nothing (the list is shared).
class ProductGridModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        PriceTextRole = Qt::UserRole + 1, // price with VAT as the card shows it
        ImageUrlRole,                     // QUrl of the picture, empty for none
        InCartRole,                       // bool: a cart line has this product
        ProductIdRole,                    // the "ProductID" text, empty for none
    };

    explicit ProductGridModel(QObject *parent = nullptr);

    void setProducts(const ProductList &products);
    const ProductList &products() const { return m_products; }
    const ProductEntity &productAt(int row) const { return m_products.at(row); }
    QUrl imageUrlAt(int row) const;
    bool isInCart(int row) const;
    // The "ProductID" of every cart line (re-read from the cart).
    void setCartProductIds(std::vector<std::optional<Number>> ids);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    ProductList m_products;
    std::vector<std::optional<Number>> m_cartIds;
};

} // namespace tolvi
