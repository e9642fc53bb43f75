// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/date_time.h"
#include "core/shared/json/field_table.h"
#include "core/shared/json/number.h"

#include <QString>

#include <optional>

namespace tolvi {

// The link of an option group to a product.
struct ProductSpecificationEntity {
    std::optional<Number> id;
    std::optional<Number> specificationId;
    std::optional<Number> productId;
    std::optional<Number> empId;
    std::optional<DateTime> creationDate;
    std::optional<Number> statusId;

    // Every key always written, null for no value.
    static constexpr auto fieldTable = std::tuple{
        field("Id", "id", &ProductSpecificationEntity::id),
        field("SpecificationId", "specificationId", &ProductSpecificationEntity::specificationId),
        field("ProductId", "productId", &ProductSpecificationEntity::productId),
        field("EmpId", "empId", &ProductSpecificationEntity::empId),
        field("CreationDate", "creationDate", &ProductSpecificationEntity::creationDate),
        field("StatusId", "statusId", &ProductSpecificationEntity::statusId),
    };

    // Over all fields.
    bool operator==(const ProductSpecificationEntity &other) const = default;
    QString toText() const;
};

// Agrees with ==.
size_t qHash(const ProductSpecificationEntity &e, size_t seed = 0) noexcept;

} // namespace tolvi
