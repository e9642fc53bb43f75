// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "sandbox_json.h"
#include "seed.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>

#include <vector>

namespace sandbox {

struct Options {
    QHostAddress host = QHostAddress::LocalHost;
    quint16 port = 5080;
    QString dataDir;
    QString basePath = QStringLiteral("/");
    int tokenLifetime = 86400;
    SeedSource seed;
    std::vector<Json> faults; // fault rules in their JSON form (faults.h)
    bool expireTokens = false;
    bool quiet = false;
};

// Reads the command line; on a wrong one answers false with the message in *error.
// Handles --help and --version itself (they end the process).
bool parseOptions(const QStringList &arguments, Options &options, QString *error);

} // namespace sandbox
