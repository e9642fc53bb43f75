// SPDX-License-Identifier: Apache-2.0
#include "core/shared/models/pos_data.h"

#include "core/shared/entities/record_text.h"
#include "core/shared/json/record_fields.h"

namespace tolvi {

// Defines the JSON and text forms of the point-of-sale details and of the sales permissions nested
// in them. Each record hands itself and its own type name to the shared templates, which makes the
// field tables in the header the place to change a key.
SalesPermission SalesPermission::fromJson(const Json &json) {
    return fields::readRecordFields<SalesPermission>(json, "SalesPermission");
}

Json SalesPermission::toJson() const {
    return fields::writeRecordFields(*this);
}

QString SalesPermission::toText() const {
    return recordText("SalesPermission", *this);
}

PosData PosData::fromJson(const Json &json) {
    return fields::readRecordFields<PosData>(json, "PosData");
}

Json PosData::toJson() const {
    return fields::writeRecordFields(*this);
}

QString PosData::toText() const {
    return recordText("PosData", *this);
}

} // namespace tolvi
