// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/field_table.h"
#include "core/shared/json/number.h"

#include <QString>

#include <optional>

namespace tolvi {

// What a cart line and the receipt's line both hold of a sold dish; each
// adds its options. The table names the fields for the text form (these
// records have no JSON form).
struct SoldLineFields {
    std::optional<Number> productId;
    std::optional<QString> productName;
    Number salePrice; // the dish's own price before options and VAT
    std::optional<Number> costPrice;
    double unitTax = 0.0; // unitPrice x 0.15
    std::optional<Number> taxId;
    std::optional<QString> imagePath;
    Number unitPrice; // sale price plus the chosen options, before VAT
    double taxRate = 0.15;
    int quantity = 1;

    static constexpr auto fieldTable = std::tuple{
        field("productId", &SoldLineFields::productId), field("productName", &SoldLineFields::productName),
        field("salePrice", &SoldLineFields::salePrice), field("costPrice", &SoldLineFields::costPrice),
        field("unitTax", &SoldLineFields::unitTax),     field("taxId", &SoldLineFields::taxId),
        field("imagePath", &SoldLineFields::imagePath), field("unitPrice", &SoldLineFields::unitPrice),
        field("taxRate", &SoldLineFields::taxRate),     field("quantity", &SoldLineFields::quantity),
    };

    bool operator==(const SoldLineFields &) const = default;
};

} // namespace tolvi
