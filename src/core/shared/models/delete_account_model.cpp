// SPDX-License-Identifier: Apache-2.0
#include "core/shared/models/delete_account_model.h"

#include "core/shared/entities/record_text.h"
#include "core/shared/json/record_fields.h"

namespace tolvi {

// Gives the account deletion record its text and JSON forms, for the entity as well as for its
// model. The two text forms differ in the type name they pass, and both JSON directions go through
// the shared field templates.
QString DeleteAccountEntity::toText() const {
    return recordText("DeleteAccountEntity", *this);
}

QString DeleteAccountModel::toText() const {
    return recordText("DeleteAccountModel", *this);
}

Json DeleteAccountModel::toJson() const {
    return fields::writeRecordFields(*this);
}

DeleteAccountModel DeleteAccountModel::fromJson(const Json &json) {
    return fields::readRecordFields<DeleteAccountModel>(json, "DeleteAccountModel");
}

} // namespace tolvi
