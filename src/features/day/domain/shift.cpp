// SPDX-License-Identifier: Apache-2.0
#include "features/day/domain/shift.h"

#include "core/shared/json/json.h"

namespace tolvi {

// Writes a shift as a JSON object and reads it back. The opening moment travels as milliseconds
// since the epoch, so the reader restores the same instant in UTC, whatever zone it was written
// from.
QString Shift::toText() const {
    Json j = Json::object();
    j["id"] = id;
    j["openedAt"] = openedAt.toMSecsSinceEpoch();
    j["cashier"] = toStd(cashier);
    j["float"] = openingFloat;
    j["bySale"] = openedBySale;
    return dumpJson(j);
}

std::optional<Shift> Shift::fromText(const QString &text) {
    const Json j = Json::parse(text.toStdString(), nullptr, false);
    // A text that does not parse gives a discarded value instead of an exception, and is_object()
    // refuses it here. contains() comes before each lookup because operator[] on a const object
    // needs the key to exist.
    if (!j.is_object() || !j.contains("id") || !j["id"].is_number_integer() || !j.contains("openedAt") ||
        !j["openedAt"].is_number_integer() || !j.contains("float") || !j["float"].is_number_integer() ||
        !j.contains("cashier") || !j["cashier"].is_string())
        return std::nullopt;
    Shift out;
    out.id = j["id"].get<qint64>();
    out.openedAt = QDateTime::fromMSecsSinceEpoch(j["openedAt"].get<qint64>(), Qt::UTC);
    out.cashier = toQString(j["cashier"].get<std::string>());
    out.openingFloat = j["float"].get<qint64>();
    // Optional, unlike the fields above: a text without it reads as false.
    out.openedBySale = j.value("bySale", false);
    return out;
}

} // namespace tolvi
