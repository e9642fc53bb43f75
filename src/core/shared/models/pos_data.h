// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/fields.h"

#include <QString>

#include <optional>

namespace tolvi {

// The cashier's sales permissions, part of the point-of-sale details.
struct SalesPermission {
    std::optional<Number> discountTotal;   // "DiscountTotal": largest discount % on a sale
    std::optional<Number> discountForItem; // "DiscountForItem"
    std::optional<bool> changePrice;       // "ChangePrice"
    std::optional<QString> qTYArb;         // "QTYArb": Arabic quantity label on receipts
    std::optional<QString> qTYEng;         // "QTYEng": English quantity label on receipts
    std::optional<QString> itemEng;        // "ItemEng"
    std::optional<QString> itemArb;        // "ItemArb"

    // Throws DecodeError unless json is an object with fields of the right kinds.
    static SalesPermission fromJson(const Json &json);
    // Every key, in order; null for no value.
    Json toJson() const;
    QString toText() const;

    bool operator==(const SalesPermission &) const = default;
};

// The point-of-sale details of the signed-in cashier.
struct PosData {
    std::optional<Number> pointOfSaleId;           // "PointOfSaleId"
    std::optional<QString> pointOfSaleName;        // "PointOfSaleName"
    std::optional<QString> companyName;            // "companyName"
    std::optional<QString> taxNumber;              // "TaxNumber"
    std::optional<AnyValue> companylogo;           // "Companylogo"
    std::optional<QString> employeeName;           // "EmployeeName"
    std::optional<Number> employeeId;              // "EmployeeId"
    std::optional<AnyValue> description;           // "Description"
    std::optional<AnyValue> note;                  // "Note"
    std::optional<AnyValue> address;               // "Address"
    std::optional<QString> phone;                  // "Phone"
    std::optional<SalesPermission> salesPeremtion; // "salesPeremtion"

    static PosData fromJson(const Json &json);
    Json toJson() const;
    QString toText() const;

    bool operator==(const PosData &) const = default;
};

} // namespace tolvi
