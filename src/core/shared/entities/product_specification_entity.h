// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/date_time.h"
#include "core/shared/json/number.h"

#include <QString>

#include <optional>

namespace tolvi {

// The link of an option group to a product. Fields and their JSON keys:
struct ProductSpecificationEntity {
    std::optional<Number> id;              // "Id"
    std::optional<Number> specificationId; // "SpecificationId"
    std::optional<Number> productId;       // "ProductId"
    std::optional<Number> empId;           // "EmpId"
    std::optional<DateTime> creationDate;  // "CreationDate"
    std::optional<Number> statusId;        // "StatusId"

    // Over all fields.
    bool operator==(const ProductSpecificationEntity &other) const = default;
    QString toText() const;
};

size_t qHash(const ProductSpecificationEntity &e, size_t seed = 0) noexcept;

} // namespace tolvi
