// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/product_specification_entity.h"
#include "core/shared/entities/specification_detail_entity.h"
#include "core/shared/json/date_time.h"
#include "core/shared/json/field_table.h"
#include "core/shared/json/number.h"

#include <QString>

#include <optional>
#include <vector>

namespace tolvi {

// One option group of a product (a size, a choice of extras).
struct SpecificationEntity {
    std::optional<std::vector<SpecificationDetailEntity>> specificationDetails;   // the options, in display order
    std::optional<std::vector<ProductSpecificationEntity>> productSpecifications; // links to products
    std::optional<Number> id;
    std::optional<QString> name; // the group's title
    std::optional<QString> description;
    std::optional<bool> required;         // must be answered before the dish goes in the cart
    std::optional<Number> numberCanAdded; // 1 single choice, otherwise multiple choice
    std::optional<Number> typeId;
    std::optional<Number> companyId;
    std::optional<Number> empId;
    std::optional<DateTime> creationDate;
    std::optional<Number> statusId;

    // Every key always written, null for no value. Two groups are the same
    // over every field but `required`.
    static constexpr auto fieldTable = std::tuple{
        field("SpecificationDetails", "specificationDetails", &SpecificationEntity::specificationDetails),
        field("ProductSpecifications", "productSpecifications", &SpecificationEntity::productSpecifications),
        field("Id", "id", &SpecificationEntity::id),
        field("Name", "name", &SpecificationEntity::name),
        field("Description", "description", &SpecificationEntity::description),
        field("Required", "required", &SpecificationEntity::required).notCompared(),
        field("NumberCanAdded", "numberCanAdded", &SpecificationEntity::numberCanAdded),
        field("TypeId", "typeId", &SpecificationEntity::typeId),
        field("CompanyId", "companyId", &SpecificationEntity::companyId),
        field("EmpId", "empId", &SpecificationEntity::empId),
        field("CreationDate", "creationDate", &SpecificationEntity::creationDate),
        field("StatusId", "statusId", &SpecificationEntity::statusId),
    };

    bool operator==(const SpecificationEntity &other) const { return equalFields(*this, other); }
    QString toText() const;
};

// Agrees with ==.
size_t qHash(const SpecificationEntity &e, size_t seed = 0) noexcept;

} // namespace tolvi
