// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/option_record.h"
#include "core/shared/json/date_time.h"
#include "core/shared/json/number.h"
#include "core/state/text_form.h"
#include "features/payment/domain/entities/sold_line_fields.h"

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
struct CartProductEntity : SoldLineFields {
    std::vector<CartProductSpecsEntity> specs;
    std::vector<CartProductSpecsDetailsEntity> specDetails;

    static constexpr auto fieldTable =
        std::tuple_cat(SoldLineFields::fieldTable, std::tuple{
                                                       field("specs", &CartProductEntity::specs),
                                                       field("specDetails", &CartProductEntity::specDetails),
                                                   });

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
