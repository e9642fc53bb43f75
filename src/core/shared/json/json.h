// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/json_fwd.h"

#include <nlohmann/json.hpp>

#include <QString>

namespace tolvi {

inline QString toQString(const std::string &s) {
    return QString::fromStdString(s);
}
inline std::string toStd(const QString &s) {
    return s.toStdString();
}

// Compact JSON text, UTF-8 kept as is.
inline QString dumpJson(const Json &j) {
    return QString::fromStdString(j.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Parses JSON text; throws DecodeError with the parser's message.
Json parseJson(const QByteArray &utf8);
inline Json parseJson(const QString &text) {
    return parseJson(text.toUtf8());
}

} // namespace tolvi
