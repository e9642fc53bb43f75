// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

namespace tolvi {

// The terminal's own files hold the cashier's sales and the logs of a signed-in
// session, and a dump of the process would hold the sign-in token: both stay
// with the user who runs the program.

// Turns off core dumps of this process (and of the children it starts):
// RLIMIT_CORE to 0 and, on Linux, not dumpable, as password managers do.
// Called first thing at start-up; does nothing where the system has neither.
void disableCoreDumps();

// Makes `path` a folder only its owner can read (0700), creating it and any
// missing folders above it with that mode; an existing folder with wider
// modes is narrowed. Only `path` itself and folders it creates are changed.
// False when the folder cannot be made or its mode cannot be set.
bool makePrivateFolder(const QString &path);

// Makes `path` a file only its owner can read and write (0600): creates it
// empty with that mode when missing, narrows it when it exists with wider
// modes. False when that fails.
bool makePrivateFile(const QString &path);

// Narrows an existing file to 0600; a missing file is left missing (true).
bool narrowToOwner(const QString &path);

} // namespace tolvi
