// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/record_text.h"
#include "core/shared/json/date_time.h"
#include "core/shared/json/field_hash.h"
#include "core/shared/json/field_table.h"
#include "core/shared/json/number.h"

#include <QString>

#include <optional>

namespace tolvi {

// One option of an option group (a size, an extra), with its price: as the
// menu has it (SpecificationDetailEntity and its JSON form), as a cart line
// copies it (CartProductSpecsDetailsEntity) and as the receipt shows it
// (OfflineSpecificationDetailEntity). The kinds differ only in the name
// their text form carries; an option passes from one to the next with an
// explicit conversion: CartProductSpecsDetailsEntity(menuOption).
template <RecordName Name> struct OptionRecord {
    std::optional<Number> id;    // what a choice records
    std::optional<QString> name; // shown in the option row
    std::optional<QString> description;
    std::optional<Number> price; // extra price before VAT, per unit; absent counts as 0
    std::optional<DateTime> creationDate;
    std::optional<Number> statusId;
    std::optional<Number> specificationId; // the group the option belongs to

    static constexpr auto fieldTable = std::tuple{
        field("Id", "id", &OptionRecord::id),
        field("Name", "name", &OptionRecord::name),
        field("Description", "description", &OptionRecord::description),
        field("Price", "price", &OptionRecord::price),
        field("CreationDate", "creationDate", &OptionRecord::creationDate),
        field("StatusId", "statusId", &OptionRecord::statusId),
        field("SpecificationId", "specificationId", &OptionRecord::specificationId),
    };

    // Over all fields.
    bool operator==(const OptionRecord &other) const = default;
    QString toText() const { return recordText(Name.c_str(), *this); }

    template <RecordName Other> explicit operator OptionRecord<Other>() const {
        OptionRecord<Other> out;
        copyFields(*this, out);
        return out;
    }
};

template <RecordName Name> size_t qHash(const OptionRecord<Name> &option, size_t seed = 0) noexcept {
    return fields::hashRecord(option, seed);
}

} // namespace tolvi
