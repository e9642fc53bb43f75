// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/delete_account_entity.h"

namespace tolvi {

// Writes only "EmpId" (null for no value); reads only "msg".
struct DeleteAccountModel : DeleteAccountEntity {
    DeleteAccountModel() = default;
    explicit DeleteAccountModel(const DeleteAccountEntity &entity) : DeleteAccountEntity(entity) {}

    Json toJson() const;
    // Throws DecodeError unless json is an object whose "msg" is text or absent.
    static DeleteAccountModel fromJson(const Json &json);

    bool operator==(const DeleteAccountModel &) const = default;
    QString toText() const;
};

} // namespace tolvi
