// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tolvi {

// The program's version, from the build (the project's version).
QString programVersion();

// The text of --help: every option, the environment variables and the
// configuration file.
QString helpText();

// --version and --help (also -v, -h) answer on standard output before the
// program opens any window, so they work without a display. Gives the exit
// status when one of them was asked for, nothing otherwise.
std::optional<int> answerInformationOptions(const QStringList &arguments);

} // namespace tolvi
