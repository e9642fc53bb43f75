// SPDX-License-Identifier: Apache-2.0
#include "core/shared/models/login_model.h"

#include "core/shared/entities/record_text.h"
#include "core/shared/json/record_fields.h"

#include <type_traits>

namespace tolvi {

// Gives the sign-in record its text, JSON and form-field versions. Text and JSON go through shared
// helpers; the form list is built here by walking the fields.
QString LoginEntity::toText() const {
    return recordText("LoginEntity", *this);
}

QString LoginModel::toText() const {
    return recordText("LoginModel", *this);
}

QList<QPair<QString, QString>> LoginModel::toFormFields() const {
    QList<QPair<QString, QString>> form;
    forEachField(*this, [&form](const auto &f, const auto &value) {
        using Field = std::remove_cvref_t<decltype(f)>;
        // Decided at compile time for each field, so value_or with a QString is not compiled for
        // fields of another kind.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, std::optional<QString>>) {
            // A field marked Never adds no pair; an empty optional still adds one, so its key
            // stays in the request.
            if (f.write != Field::Write::Never)
                form.append({QString::fromLatin1(f.key), value.value_or(QString())});
        }
    });
    return form;
}

Json LoginModel::toJson() const {
    return fields::writeRecordFields(*this);
}

LoginModel LoginModel::fromJson(const Json &json) {
    return fields::readRecordFields<LoginModel>(json, "LoginModel");
}

} // namespace tolvi
