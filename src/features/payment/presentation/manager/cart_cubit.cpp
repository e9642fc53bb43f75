// SPDX-License-Identifier: Apache-2.0
#include "features/payment/presentation/manager/cart_cubit.h"

#include "core/router/navigator_handle.h"
#include "core/router/route_names.h"
#include "core/shared/arguments/nav_bar_args.h"
#include "core/utils/logger.h"

namespace tolvi {

CartCubit::CartCubit(QObject *parent) : Cubit(QStringLiteral("CartCubit"), CartStates::Initial{}, parent) {}

CartCubit::~CartCubit() {
    close();
}

void CartCubit::addProductsToCart(const CartProductEntity &line) {
    m_cartList.push_back(line);
    Log::warning(QStringLiteral("CartList after addition: ") + toText(m_cartList));
}

void CartCubit::updateProductQuantityInCart(int index, int quantity) {
    if (index == -1)
        return;
    if (index < 0 || size_t(index) >= m_cartList.size()) {
        Log::error(QStringLiteral("CartCubit: no cart line at %1").arg(index));
        return;
    }
    m_cartList[size_t(index)].quantity = quantity;
    emitState(CartStates::CartUpdatedState{m_cartList});
    Log::warning(QStringLiteral("CartList after quantity update: ") + toText(m_cartList));
}

void CartCubit::removeProductFromCart(int index) {
    if (index < 0 || size_t(index) >= m_cartList.size()) {
        Log::error(QStringLiteral("CartCubit: no cart line at %1").arg(index));
        return;
    }
    m_cartList.erase(m_cartList.begin() + index);
    emitState(CartStates::CartUpdatedState{m_cartList});
    if (m_cartList.empty()) {
        if (auto *nav = NavigatorHandle::current())
            nav->pushReplacementNamed(Routes::bottomNavBar, NavBarArgs(0));
    }
    Log::warning(QStringLiteral("CartList after removal: ") + toText(m_cartList));
}

void CartCubit::clearCart() {
    m_cartList.clear();
    emitState(CartStates::CartUpdatedState{m_cartList});
}

Number CartCubit::grandTotalWithoutTax() const {
    Number total(0);
    for (const auto &line : m_cartList)
        total = total + line.unitPrice * Number(line.quantity);
    return total;
}

Number CartCubit::taxTotal() const {
    Number total(0);
    for (const auto &line : m_cartList)
        total = total + Number((line.unitPrice.toDouble() * vatRate) * line.quantity);
    return total;
}

double CartCubit::grandTotal() const {
    double total = 0.0;
    for (const auto &line : m_cartList) {
        const double u = line.unitPrice.toDouble();
        total = total + (u + u * vatRate) * line.quantity;
    }
    return total;
}

} // namespace tolvi
