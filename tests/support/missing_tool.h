// SPDX-License-Identifier: Apache-2.0
#pragma once

// A case that needs a tool or a service this machine lacks (zbarimg, a CUPS
// daemon, the session bus): skipped on a developer's machine, but a failure
// in CI (the CI variable set), where a missing package must not quietly pass
// as a skipped test.

#include <QString>
#include <QtTest>

namespace tolvi::test {

// True when the CI variable is set to anything but "0", "false" or "".
bool skipsAreFailures();

} // namespace tolvi::test

#define TOLVI_SKIP_MISSING(reason)                                                                                     \
    do {                                                                                                               \
        const QString tolviMissingReason_ = (reason);                                                                  \
        if (::tolvi::test::skipsAreFailures())                                                                         \
            QFAIL(qPrintable(QStringLiteral("missing in CI (this test would be skipped elsewhere): ") +                \
                             tolviMissingReason_));                                                                    \
        QSKIP(qPrintable(tolviMissingReason_));                                                                        \
    } while (false)
