// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/product_specification_entity.h"
#include "core/shared/entities/specification_detail_entity.h"
#include "core/shared/json/date_time.h"
#include "core/shared/json/number.h"

#include <QString>

#include <optional>
#include <vector>

namespace tolvi {

// One option group of a product (a size, a choice of extras).
// Fields and their JSON keys:
struct SpecificationEntity {
    std::optional<std::vector<SpecificationDetailEntity>>
        specificationDetails; // "SpecificationDetails": the options, in display order
    std::optional<std::vector<ProductSpecificationEntity>>
        productSpecifications;            // "ProductSpecifications": links to products
    std::optional<Number> id;             // "Id"
    std::optional<QString> name;          // "Name": the group's title
    std::optional<QString> description;   // "Description"
    std::optional<bool> required;         // "Required": must be answered before the dish goes in the cart
    std::optional<Number> numberCanAdded; // "NumberCanAdded": 1 single choice, otherwise multiple choice
    std::optional<Number> typeId;         // "TypeId"
    std::optional<Number> companyId;      // "CompanyId"
    std::optional<Number> empId;          // "EmpId"
    std::optional<DateTime> creationDate; // "CreationDate"
    std::optional<Number> statusId;       // "StatusId"

    // Over every field but `required`.
    bool operator==(const SpecificationEntity &other) const;
    QString toText() const;
};

size_t qHash(const SpecificationEntity &e, size_t seed = 0) noexcept;

} // namespace tolvi
