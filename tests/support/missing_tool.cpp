// SPDX-License-Identifier: Apache-2.0
#include "support/missing_tool.h"

namespace tolvi::test {

bool skipsAreFailures() {
    // An unset variable reads as empty; " False " becomes "false", so skips stay.
    const QByteArray ci = qgetenv("CI").trimmed().toLower();
    return !ci.isEmpty() && ci != "0" && ci != "false";
}

} // namespace tolvi::test
