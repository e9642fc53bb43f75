// SPDX-License-Identifier: Apache-2.0
// Precompiled for tolvi-sandbox, which stands for somebody else's server and
// links none of tolvi's libraries: the standard library, QtCore, QtNetwork,
// QtSql and nlohmann's JSON.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <nlohmann/json.hpp>
