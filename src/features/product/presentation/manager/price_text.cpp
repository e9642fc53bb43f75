// SPDX-License-Identifier: Apache-2.0
#include "features/product/presentation/manager/price_text.h"

#include "generated/s.h"

namespace tolvi::PriceText {

// Adds 15 % to a price and turns prices into display text; card() and details() share withVat()
// and differ only in how they write the result.
double withVat(const std::optional<Number> &salePrice) {
    const double p = salePrice ? salePrice->toDouble() : 0.0;
    return p + p * 0.15;
}

QString card(const std::optional<Number> &salePrice) {
    return Number(withVat(salePrice)).toText();
}

QString details(const std::optional<Number> &salePrice) {
    return QString::number(withVat(salePrice), 'f', 2);
}

QString optionLabel(const std::optional<Number> &price, const S &s) {
    // Both cases give an empty string, so no brackets appear around nothing.
    if (!price || price->toDouble() == 0.0)
        return {};
    return QStringLiteral("(") + s.productOptionPricePrefix() + price->toText() + QStringLiteral(")");
}

} // namespace tolvi::PriceText
