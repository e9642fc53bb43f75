// SPDX-License-Identifier: Apache-2.0
// Precompiled for the libraries without widgets (core, features) and the
// programs built on them: the standard library, QtCore, QtGui, QtNetwork,
// nlohmann's JSON and QCoro, which nearly every file reaches. Only stable
// headers of other projects belong here; tolvi's own never do.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include <QCoroNetworkReply>
#include <QCoroSignal>
#include <QCoroTask>
#include <QCoroTimer>

#include <nlohmann/json.hpp>
