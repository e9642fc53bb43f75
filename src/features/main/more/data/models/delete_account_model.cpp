/*
 * Turns the account-removal record into JSON and text and reads it back from JSON, with the two
 * directions covering different fields: toJson() writes EmpId, while fromJson() fills msg and
 * leaves EmpId unset.
 */
#include "features/main/more/data/models/delete_account_model.h"

#include "core/state/text_form.h"

namespace tolvi {

namespace {
// A free function, because inside the classes the member toText() would hide the overloads called
// here for the single fields.
QString entityFields(const DeleteAccountEntity &e) {
    return QStringLiteral("EmpId: ") + toText(e.EmpId) + QStringLiteral(", msg: ") + toText(e.msg);
}
} // namespace

QString DeleteAccountEntity::toText() const {
    return QStringLiteral("DeleteAccountEntity(") + entityFields(*this) + QLatin1Char(')');
}

QString DeleteAccountModel::toText() const {
    return QStringLiteral("DeleteAccountModel(") + entityFields(*this) + QLatin1Char(')');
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
