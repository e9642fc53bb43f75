// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace tolvi {

struct AppConfig;

// Puts the core's process-wide objects in place, as ProcessWide<T>: the
// configuration `config` (whose logging rules it puts in force), the
// interface language (English), the registry, the state observer that
// writes the state log, the scaled sizes, the screens' clock on Qt's timers,
// the connection reading, the report of an expired sign-in (nobody answers
// it yet) and, once the application object exists, the HTTP client made
// from `config` and the picture loader. They stay until the process ends
// (the client and the loader until the application object goes), made in an
// order that lets the registry's state holders close while the observer is
// still there. The program's composition root calls it with the
// configuration it read and adds the objects of its screens; every test
// program starts with it, on the built-in configuration.
void putCoreObjectsInPlace(const AppConfig &config);

} // namespace tolvi
