// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/specification_detail_entity.h"
#include "core/shared/json/fields.h"

namespace tolvi {

struct RecordLayout;

// JSON form of SpecificationDetailEntity (one option of a group): the same
// fields under the same keys.
struct SpecificationDetailModel : OptionRecord<"SpecificationDetailModel"> {
    SpecificationDetailModel() = default;
    explicit SpecificationDetailModel(const SpecificationDetailEntity &entity)
        : OptionRecord<"SpecificationDetailModel">(entity) {}

    // Throws DecodeError when json is not an object or a key holds a value of
    // another kind.
    static SpecificationDetailModel fromJson(const Json &json);
    // Every key, in order, null for no value.
    Json toJson() const;
    // Its fields for reading straight from JSON text (text_reader.h).
    static const RecordLayout &textLayout();
    SpecificationDetailEntity toEntity() const;
    static SpecificationDetailModel fromEntity(const SpecificationDetailEntity &entity);
};

// The options of a group are read and written through their model.
template <> struct JsonFormOf<SpecificationDetailEntity> { using type = SpecificationDetailModel; };

} // namespace tolvi
