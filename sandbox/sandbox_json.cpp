// SPDX-License-Identifier: Apache-2.0
#include "sandbox_json.h"

namespace sandbox {

Json fromVariant(const QVariant &v) {
    if (v.isNull() || !v.isValid())
        return nullptr;
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return v.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: return v.toDouble();
    default: return v.toString().toStdString();
    }
}

QVariant toVariant(const Json &j) {
    switch (j.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded: return {};
    case Json::value_t::boolean: return j.get<bool>() ? 1 : 0;
    case Json::value_t::number_integer: return qint64(j.get<std::int64_t>());
    case Json::value_t::number_unsigned: return qint64(j.get<std::uint64_t>());
    case Json::value_t::number_float: return j.get<double>();
    case Json::value_t::string: return QString::fromStdString(j.get<std::string>());
    default: return QString::fromStdString(j.dump());
    }
}

QByteArray dump(const Json &j) {
    return QByteArray::fromStdString(j.dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace sandbox
