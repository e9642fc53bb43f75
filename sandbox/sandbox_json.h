// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <nlohmann/json.hpp>

#include <QString>
#include <QVariant>

namespace sandbox {

// Keeps key order and the difference between integers and reals, as the
// backend's clients expect.
using Json = nlohmann::ordered_json;

inline std::string toStd(const QString &s) {
    return s.toStdString();
}
inline QString toQString(const std::string &s) {
    return QString::fromStdString(s);
}

// A text, or null when the text is null.
inline Json textOrNull(const QString &s) {
    return s.isNull() ? Json(nullptr) : Json(s.toStdString());
}

// A stored SQL value as JSON: integers stay integers, reals stay reals.
Json fromVariant(const QVariant &v);

// A JSON scalar as a value to store; arrays and objects are stored as JSON text.
QVariant toVariant(const Json &j);

// Compact JSON text with UTF-8 kept as is.
QByteArray dump(const Json &j);

} // namespace sandbox
