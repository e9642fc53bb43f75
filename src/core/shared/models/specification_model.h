// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/specification_entity.h"
#include "core/shared/json/fields.h"
#include "core/shared/models/product_specification_model.h"
#include "core/shared/models/specification_detail_model.h"

#include <vector>

namespace tolvi {

struct RecordLayout;

// JSON form of SpecificationEntity (one option group); the key of each field
// is given there.
struct SpecificationModel {
    std::optional<std::vector<SpecificationDetailModel>> specificationDetails;
    std::optional<std::vector<ProductSpecificationModel>> productSpecifications;
    std::optional<Number> id;
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<bool> required;
    std::optional<Number> numberCanAdded;
    std::optional<Number> typeId;
    std::optional<Number> companyId;
    std::optional<Number> empId;
    std::optional<DateTime> creationDate;
    std::optional<Number> statusId;

    // Throws DecodeError when json is not an object or a key holds a value of
    // another kind; nested lists are decoded element by element.
    static SpecificationModel fromJson(const Json &json);
    // Every key, in order, null for no value.
    Json toJson() const;
    // Its fields for reading straight from JSON text (text_reader.h).
    static const RecordLayout &textLayout();
    SpecificationEntity toEntity() const;
    static SpecificationModel fromEntity(const SpecificationEntity &entity);
};

} // namespace tolvi
