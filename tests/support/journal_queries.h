// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/json.h"

#include <QString>
#include <QStringList>

#include <string>

namespace tolvi::test {

// Questions the tests ask of the sandbox's journal (SandboxProcess::journal(),
// every request it received, oldest first). A journal that could not be read
// (null) holds no request.

// The entries of the requests to one route ("api/POSInvoice/RmoveAccount").
inline Json entriesFor(const Json &journal, const std::string &route) {
    Json found = Json::array();
    for (const Json &entry : journal)
        if (entry.value("route", std::string()) == route)
            found.push_back(entry);
    return found;
}

// How many requests went to the route.
inline int countRoute(const Json &journal, const std::string &route) {
    return int(entriesFor(journal, route).size());
}

// The raw query ("EmpId=7") of every request to the route.
inline QStringList routeQueries(const Json &journal, const std::string &route) {
    QStringList out;
    for (const Json &entry : entriesFor(journal, route))
        out << QString::fromStdString(entry.value("rawQuery", std::string()));
    return out;
}

} // namespace tolvi::test
