// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/field_table.h"
#include "core/shared/json/fields.h"

#include <QString>

#include <optional>

namespace tolvi {

// The cashier's sales permissions, part of the point-of-sale details.
struct SalesPermission {
    std::optional<Number> discountTotal; // largest discount % on a sale
    std::optional<Number> discountForItem;
    std::optional<bool> changePrice;
    std::optional<QString> qTYArb; // Arabic quantity label on receipts
    std::optional<QString> qTYEng; // English quantity label on receipts
    std::optional<QString> itemEng;
    std::optional<QString> itemArb;

    static constexpr auto fieldTable = std::tuple{
        field("DiscountTotal", "discountTotal", &SalesPermission::discountTotal),
        field("DiscountForItem", "discountForItem", &SalesPermission::discountForItem),
        field("ChangePrice", "changePrice", &SalesPermission::changePrice),
        field("QTYArb", "qTYArb", &SalesPermission::qTYArb),
        field("QTYEng", "qTYEng", &SalesPermission::qTYEng),
        field("ItemEng", "itemEng", &SalesPermission::itemEng),
        field("ItemArb", "itemArb", &SalesPermission::itemArb),
    };

    // Throws DecodeError unless json is an object with fields of the right kinds.
    static SalesPermission fromJson(const Json &json);
    // Every key, in order; null for no value.
    Json toJson() const;
    QString toText() const;

    bool operator==(const SalesPermission &) const = default;
};

// The point-of-sale details of the signed-in cashier.
struct PosData {
    std::optional<Number> pointOfSaleId;
    std::optional<QString> pointOfSaleName;
    std::optional<QString> companyName;
    std::optional<QString> taxNumber;
    std::optional<AnyValue> companylogo;
    std::optional<QString> employeeName;
    std::optional<Number> employeeId;
    std::optional<AnyValue> description;
    std::optional<AnyValue> note;
    std::optional<AnyValue> address;
    std::optional<QString> phone;
    std::optional<SalesPermission> salesPeremtion;

    static constexpr auto fieldTable = std::tuple{
        field("PointOfSaleId", "pointOfSaleId", &PosData::pointOfSaleId),
        field("PointOfSaleName", "pointOfSaleName", &PosData::pointOfSaleName),
        field("companyName", "companyName", &PosData::companyName),
        field("TaxNumber", "taxNumber", &PosData::taxNumber),
        field("Companylogo", "companylogo", &PosData::companylogo),
        field("EmployeeName", "employeeName", &PosData::employeeName),
        field("EmployeeId", "employeeId", &PosData::employeeId),
        field("Description", "description", &PosData::description),
        field("Note", "note", &PosData::note),
        field("Address", "address", &PosData::address),
        field("Phone", "phone", &PosData::phone),
        field("salesPeremtion", "salesPeremtion", &PosData::salesPeremtion),
    };

    // Throws DecodeError unless json is an object with fields of the right
    // kinds, "salesPeremtion" an object.
    static PosData fromJson(const Json &json);
    // Every key, in order; null for no value.
    Json toJson() const;
    QString toText() const;

    bool operator==(const PosData &) const = default;
};

} // namespace tolvi
