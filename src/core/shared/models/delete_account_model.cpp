// SPDX-License-Identifier: Apache-2.0
#include "core/shared/models/delete_account_model.h"

#include "core/shared/entities/record_text.h"
#include "core/shared/json/fields.h"

namespace tolvi {

namespace {
QString textOf(const char *recordName, const DeleteAccountEntity &e) {
    return RecordText(recordName).field("EmpId", e.EmpId).field("msg", e.msg).done();
}
} // namespace

QString DeleteAccountEntity::toText() const {
    return textOf("DeleteAccountEntity", *this);
}

QString DeleteAccountModel::toText() const {
    return textOf("DeleteAccountModel", *this);
}

Json DeleteAccountModel::toJson() const {
    Json j = Json::object();
    fields::write(j, "EmpId", EmpId);
    return j;
}

DeleteAccountModel DeleteAccountModel::fromJson(const Json &json) {
    fields::requireObject(json, "DeleteAccountModel");
    DeleteAccountModel m;
    fields::read(json, "msg", m.msg);
    return m;
}

} // namespace tolvi
