// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/specification_detail_entity.h"
#include "core/shared/json/fields.h"

namespace tolvi {

struct RecordLayout;

// JSON form of SpecificationDetailEntity (one option of a group): the same
// fields under the same keys.
struct SpecificationDetailModel : OptionRecord<"SpecificationDetailModel"> {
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

} // namespace tolvi
