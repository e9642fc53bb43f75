// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <stdexcept>

namespace tolvi {

// JSON of the backend and of the cache: keeps key order and the difference
// between integers and reals.
using Json = nlohmann::ordered_json;

// A JSON value that does not have the shape a record expects.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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
