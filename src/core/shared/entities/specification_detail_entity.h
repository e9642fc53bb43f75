// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/date_time.h"
#include "core/shared/json/number.h"

#include <QString>

#include <optional>

namespace tolvi {

// One option of an option group (a size, an extra), with its price.
// Fields and their JSON keys:
struct SpecificationDetailEntity {
    std::optional<Number> id;              // "Id": what a choice records
    std::optional<QString> name;           // "Name": shown in the option row
    std::optional<QString> description;    // "Description"
    std::optional<Number> price;           // "Price": extra price before VAT, per unit; absent counts as 0
    std::optional<DateTime> creationDate;  // "CreationDate"
    std::optional<Number> statusId;        // "StatusId"
    std::optional<Number> specificationId; // "SpecificationId": the group the option belongs to

    // Over all fields.
    bool operator==(const SpecificationDetailEntity &other) const = default;
    QString toText() const;
};

size_t qHash(const SpecificationDetailEntity &e, size_t seed = 0) noexcept;

} // namespace tolvi
