// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/specification_entity.h"
#include "core/shared/json/fields.h"
#include "core/shared/models/product_specification_model.h"
#include "core/shared/models/specification_detail_model.h"

#include <utility>

namespace tolvi {

struct RecordLayout;

// JSON form of SpecificationEntity (one option group): the entity with a
// reader and a writer, under the keys of its field table.
struct SpecificationModel : SpecificationEntity {
    SpecificationModel() = default;
    SpecificationModel(SpecificationEntity entity) : SpecificationEntity(std::move(entity)) {}

    // Throws DecodeError when json is not an object or a key holds a value of
    // another kind; nested lists are decoded element by element.
    static SpecificationModel fromJson(const Json &json);
    // Every key, in order, null for no value.
    Json toJson() const;
    // Its fields for reading straight from JSON text (text_reader.h).
    static const RecordLayout &textLayout();
    SpecificationEntity toEntity() const & { return *this; }
    SpecificationEntity toEntity() && { return std::move(*this); }
    static SpecificationModel fromEntity(const SpecificationEntity &entity) { return SpecificationModel(entity); }
};

// The groups of a product are read and written through their model.
template <> struct JsonFormOf<SpecificationEntity> { using type = SpecificationModel; };

} // namespace tolvi
