// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QList>
#include <QLoggingCategory>
#include <QString>

#include <utility>

// The program's log categories. Every one is on by default; each can be
// switched off (or back on) by Qt's logging rules, which the program takes
// from, in rising priority:
//   the [logging] section of tolvi.conf   state=false
//   QT_LOGGING_CONF (a rules file)
//   QT_LOGGING_RULES                      "tolvi.state=false;tolvi.store=false"
//
//   tolvi.program    errors, fatal failures, warnings and information
//   tolvi.developer  unlevelled progress lines
//   tolvi.route      one line per navigation change
//   tolvi.state      creation, changes and closing of every state holder
//   tolvi.http       requests, answers and pictures from the network
//   tolvi.store      reads and writes of the local and credential stores
//
// Levelled lines are checked at their level (critical for error and fatal,
// warning, info); unlevelled ones (developer, route, state) at info, so
// that a system-wide "*.debug=false" leaves them on.
Q_DECLARE_LOGGING_CATEGORY(lcProgram)
Q_DECLARE_LOGGING_CATEGORY(lcDeveloper)
Q_DECLARE_LOGGING_CATEGORY(lcRoute)
Q_DECLARE_LOGGING_CATEGORY(lcState)
Q_DECLARE_LOGGING_CATEGORY(lcHttp)
Q_DECLARE_LOGGING_CATEGORY(lcStore)

namespace tolvi::Log {

// The short names of the categories, as the [logging] section spells them:
// program, developer, route, state, http, store.
const QStringList &categoryNames();

// Qt logging rules ("tolvi.state=false\n...") for the [logging] section of
// the configuration file, given its keys and values: a key is a short
// category name, a value true/false (also on/off, yes/no, 1/0). Keys that
// name no category and values that say neither are left out.
QString rulesFromSettings(const QList<std::pair<QString, QString>> &settings);

// Puts rules from the configuration file in force (QT_LOGGING_CONF and
// QT_LOGGING_RULES still take precedence).
void setFilterRules(const QString &rules);

} // namespace tolvi::Log
