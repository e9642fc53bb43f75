// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/option_record.h"
#include "core/shared/json/date_time.h"
#include "core/shared/json/number.h"
#include "core/state/text_form.h"

#include <QString>

#include <optional>
#include <vector>

namespace tolvi {

// The position of one chosen option in the order of choice, from 1.
struct CartProductSpecsEntity {
    int sequence = 0;
    bool operator==(const CartProductSpecsEntity &) const = default;
    QString toText() const { return QStringLiteral("CartProductSpecsEntity(sequence: %1)").arg(sequence); }
};

// A copy of one chosen option.
using CartProductSpecsDetailsEntity = OptionRecord<"CartProductSpecsDetailsEntity">;

// One cart line: a dish with its chosen options and quantity.
struct CartProductEntity {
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
    std::vector<CartProductSpecsEntity> specs;
    std::vector<CartProductSpecsDetailsEntity> specDetails;

    // The same line with another quantity.
    CartProductEntity copyWith(int newQuantity) const {
        CartProductEntity line = *this;
        line.quantity = newQuantity;
        return line;
    }

    bool operator==(const CartProductEntity &) const = default;
    QString toText() const;
};

} // namespace tolvi
