// SPDX-License-Identifier: Apache-2.0
// The composition root of every test program (and of the benchmarks built
// on the test support): when the program makes its application object, the
// core's process-wide objects are put in place as the program's root puts
// them (putCoreObjectsInPlace), on the built-in configuration (no backend
// address; a test that talks to one points the program at it,
// support/test_backend.h). The report of an expired sign-in has nobody
// answering it here: a test that wants the program's answer connects it. The
// print service and the web browser are the screens' and are left out: a
// test that reaches them puts its own in place, so that no test prints or
// opens a browser by accident. A test replaces any of them for a scope with
// ProcessWide<T>::Override.

#include "core/dependency_injection/core_objects.h"
#include "core/utils/app_config.h"

#include <QCoreApplication>

namespace {
void putTestObjectsInPlace() {
    tolvi::putCoreObjectsInPlace(tolvi::AppConfig::builtIn());
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(putTestObjectsInPlace)
