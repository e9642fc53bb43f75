// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/product_specification_entity.h"
#include "core/shared/json/fields.h"

namespace tolvi {

struct RecordLayout;

// JSON form of ProductSpecificationEntity (link of a group to a product); the
// key of each field is given there.
struct ProductSpecificationModel {
    std::optional<Number> id;
    std::optional<Number> specificationId;
    std::optional<Number> productId;
    std::optional<Number> empId;
    std::optional<DateTime> creationDate;
    std::optional<Number> statusId;

    // Throws DecodeError when json is not an object or a key holds a value of
    // another kind.
    static ProductSpecificationModel fromJson(const Json &json);
    // Every key, in order, null for no value.
    Json toJson() const;
    // Its fields for reading straight from JSON text (text_reader.h).
    static const RecordLayout &textLayout();
    ProductSpecificationEntity toEntity() const;
    static ProductSpecificationModel fromEntity(const ProductSpecificationEntity &entity);
};

} // namespace tolvi
