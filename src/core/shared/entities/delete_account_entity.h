// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/field_table.h"
#include "core/shared/json/number.h"

#include <QString>

#include <optional>

namespace tolvi {

// The account-removal record: the employee id on the request, the backend's
// message on the response.
struct DeleteAccountEntity {
    std::optional<Number> EmpId;
    std::optional<QString> msg;

    // "EmpId" is written (null for no value) and never read; "msg" is read
    // and never written.
    static constexpr auto fieldTable = std::tuple{
        field("EmpId", &DeleteAccountEntity::EmpId).writeOnly(),
        field("msg", &DeleteAccountEntity::msg).readOnly(),
    };

    bool operator==(const DeleteAccountEntity &) const = default;
    QString toText() const;
};

} // namespace tolvi
