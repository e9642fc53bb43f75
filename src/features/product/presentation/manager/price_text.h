// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/number.h"

#include <QString>

#include <optional>

namespace tolvi {

class S;

namespace PriceText {

// A dish's sale price plus 15 % VAT, p + p x 0.15 with p = "SalePrice" (0
// when absent), as a real.
double withVat(const std::optional<Number> &salePrice);
// The product card's form: the shortest text that reads back to the same
// real, ".0" when it has no fraction (7 -> "8.05", 20 -> "23.0").
QString card(const std::optional<Number> &salePrice);
// The details screen's form: exactly two decimals (10 -> "11.50").
QString details(const std::optional<Number> &salePrice);
// An option's price label, "(+SAR 5)" / "(+ريال 2.5)"; empty when the
// price is absent or 0.
QString optionLabel(const std::optional<Number> &price, const S &s);

} // namespace PriceText
} // namespace tolvi
