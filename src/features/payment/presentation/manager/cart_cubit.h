// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/number.h"
#include "core/state/common_states.h"
#include "core/state/cubit.h"
#include "features/payment/domain/entities/cart_product_entity.h"

#include <vector>

namespace tolvi {

struct CartStates {
    static constexpr const char *kName = "CartStates";
    using Initial = InitialState;
    struct CartUpdatedState {
        static constexpr const char *kName = "CartUpdatedState";
        std::vector<CartProductEntity> cartList;
        bool operator==(const CartUpdatedState &) const = default;
        QString fields() const { return QStringLiteral("cartList: ") + toText(cartList); }
    };
    using Variant = std::variant<Initial, CartUpdatedState>;
};

// The one cart of the running program, made empty by the root and kept in
// memory only. Lines keep the order they were added in.
class CartCubit : public Cubit<CartStates> {
    Q_OBJECT
public:
    explicit CartCubit(QObject *parent = nullptr);
    ~CartCubit() override;

    const std::vector<CartProductEntity> &cartList() const { return m_cartList; }

    // Appends the line; equal lines are not merged. Emits nothing: screens
    // showing the cart pick it up when next built.
    void addProductsToCart(const CartProductEntity &line);
    // Index -1 does nothing.
    void updateProductQuantityInCart(int index, int quantity);
    // When the cart is then empty, the main navigation replaces the current
    // page at the home tab.
    void removeProductFromCart(int index);
    void clearCart();

    // Sums over the lines in list order, VAT at the fixed rate of 0.15:
    //   without tax  sum u x q            (an integer while every u is one)
    //   tax          sum (u x 0.15) x q   (a real once a line is there)
    //   grand total  sum (u + u x 0.15) x q, from 0.0
    Number grandTotalWithoutTax() const;
    Number taxTotal() const;
    double grandTotal() const;

    static constexpr double vatRate = 0.15;

private:
    std::vector<CartProductEntity> m_cartList;
};

} // namespace tolvi
