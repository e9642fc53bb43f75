// SPDX-License-Identifier: Apache-2.0
// Overflow-reporting arithmetic: the helper the program uses and Qt's
// portable implementation (what a compiler without built-ins gets) agree on
// the edges of qint64, and Number falls back to a real where they overflow.

#include "core/shared/json/number.h"
#include "core/utils/checked_math.h"

#include <QtTest>

#include <limits>

using namespace tolvi;

namespace {
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
// The range is lopsided: kMin is -kMax - 1, so its negation does not fit. The rows "sub min from
// zero" and "mul min by -1" rest on this.
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
} // namespace

// Each row goes through three routes: the program's helper, Qt's function and Number. The first
// two must agree with the row on whether it overflows, and Number must turn into a real in exactly
// those cases.
class TestCheckedMath : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // In rows that overflow the result column is only a filler 0 and is not compared.
    void operations_data() {
        QTest::addColumn<char>("op");
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<bool>("overflows");
        QTest::addColumn<qint64>("result"); // when it fits
        QTest::newRow("add small") << '+' << qint64(2) << qint64(3) << false << qint64(5);
        QTest::newRow("add to max") << '+' << kMax - 1 << qint64(1) << false << kMax;
        QTest::newRow("add past max") << '+' << kMax << qint64(1) << true << qint64(0);
        QTest::newRow("add past min") << '+' << kMin << qint64(-1) << true << qint64(0);
        // Operands of opposite sign cannot overflow when added, even at both ends of the range:
        // kMax + kMin is -1.
        QTest::newRow("add opposite signs at the edges") << '+' << kMax << kMin << false << qint64(-1);
        QTest::newRow("sub small") << '-' << qint64(2) << qint64(3) << false << qint64(-1);
        QTest::newRow("sub past min") << '-' << kMin << qint64(1) << true << qint64(0);
        QTest::newRow("sub min from zero") << '-' << qint64(0) << kMin << true << qint64(0);
        QTest::newRow("sub to min") << '-' << kMin + 1 << qint64(1) << false << kMin;
        QTest::newRow("mul small") << '*' << qint64(-4) << qint64(5) << false << qint64(-20);
        QTest::newRow("mul by zero") << '*' << kMax << qint64(0) << false << qint64(0);
        // 3037000500 squared is 9223372037000250000, just above kMax at 9223372036854775807. The
        // next row takes one less, the largest number whose square still fits.
        QTest::newRow("mul of two big") << '*' << qint64(3037000500) << qint64(3037000500) << true << qint64(0);
        QTest::newRow("mul just fitting")
            << '*' << qint64(3037000499) << qint64(3037000499) << false << qint64(9223372030926249001);
        QTest::newRow("mul min by -1") << '*' << kMin << qint64(-1) << true << qint64(0);
        QTest::newRow("mul min by 1") << '*' << kMin << qint64(1) << false << kMin;
    }
    void operations() {
        QFETCH(char, op);
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(bool, overflows);
        QFETCH(qint64, result);
        qint64 helper = 0;
        qint64 portable = 0;
        bool helperOverflows = false;
        bool portableOverflows = false;
        // The rows use only '+', '-' and '*', so the default branch is the multiplication.
        switch (op) {
        case '+':
            helperOverflows = addOverflows(a, b, &helper);
            portableOverflows = qAddOverflow(a, b, &portable);
            break;
        case '-':
            helperOverflows = subOverflows(a, b, &helper);
            portableOverflows = qSubOverflow(a, b, &portable);
            break;
        default: helperOverflows = mulOverflows(a, b, &helper); portableOverflows = qMulOverflow(a, b, &portable);
        }
        QCOMPARE(helperOverflows, overflows);
        QCOMPARE(portableOverflows, overflows);
        // After an overflow the two outputs are left unchecked; only the flags have to agree.
        if (!overflows) {
            QCOMPARE(helper, result);
            QCOMPARE(portable, result);
        }

        // Number keeps integers while they fit and goes over to a real.
        const Number sum = op == '+'   ? Number(a) + Number(b)
                           : op == '-' ? Number(a) - Number(b)
                                       : Number(a) * Number(b);
        QCOMPARE(sum.isInteger(), !overflows);
        if (overflows) {
            // Both operands become doubles before the operation, so nothing overflows here. For
            // kMax + 1 this gives 9223372036854775808.0, the value expected of Number.
            const double inexact = op == '+'   ? double(a) + double(b)
                                   : op == '-' ? double(a) - double(b)
                                               : double(a) * double(b);
            // QCOMPARE compares doubles with a small relative tolerance, not bit by bit.
            QCOMPARE(sum.toDouble(), inexact);
        } else {
            QCOMPARE(sum, Number(result));
        }
    }
};

// Plain arithmetic needs no application object, so none is created.
QTEST_APPLESS_MAIN(TestCheckedMath)
#include "test_checked_math.moc"
