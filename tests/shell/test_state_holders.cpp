// SPDX-License-Identifier: Apache-2.0
// State holders: value equality, no repeated announcements, text forms, the
// observer's log lines, and the input streams.

#include "core/resources/api/failure.h"
#include "core/state/cubit.h"
#include "core/state/value_stream.h"
#include "shell/demo_states.h"
#include "support/test_support.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tolvi;

namespace {

// Exercises a demo cubit, its text forms and log lines, and a text stream through direct calls,
// with no event loop run in between. Error joins Initial and Loaded as a further state of the demo
// set; its defaulted equality compares the whole failure, and its name and fields feed the printed
// form. Each test builds its own holder or stream, so the tests can run in any order.
struct Error {
    static constexpr const char *kName = "error";
    Failure failure;
    bool operator==(const Error &) const = default;
    // The nested text comes from the failure itself: code -6 with message "offline" gives
    // "failure: Failure(code: -6, message: offline)".
    QString fields() const { return QStringLiteral("failure: ") + toText(failure); }
};
using DemoStates = test::DemoStatesWith<Error>;
using DemoCubit = test::DemoCubit<DemoStates>;

} // namespace

class TestStateHolders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textForms_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("text");
        QTest::newRow("no fields") << 0 << "DemoStates.initial()";
        QTest::newRow("list") << 1 << "DemoStates.loaded(names: [a, b])";
        QTest::newRow("record") << 2 << "DemoStates.error(failure: Failure(code: -6, message: offline))";
    }
    void textForms() {
        QFETCH(int, which);
        QFETCH(QString, text);
        // The data rows pick a state by its index here, so reordering this array means renumbering
        // the rows.
        const DemoStates::Variant states[] = {DemoStates::Initial{}, DemoStates::Loaded{{"a", "b"}},
                                              Error{Failure{-6, "offline"}}};
        QCOMPARE(stateText<DemoStates>(states[which]), text);
    }

    void equalStateIsNotAnnouncedAgain() {
        DemoCubit cubit;
        QSignalSpy spy(&cubit, &StateHolderBase::changed);
        // A new cubit already holds Initial, so this emit changes nothing.
        cubit.emitState(DemoStates::Initial{});
        QCOMPARE(spy.count(), 0);
        cubit.emitState(DemoStates::Loaded{{"a", "b"}});
        cubit.emitState(DemoStates::Loaded{{"a", "b"}}); // equal element by element
        QCOMPARE(spy.count(), 1);
        cubit.emitState(DemoStates::Loaded{{"b", "a"}}); // order matters
        cubit.emitState(Error{Failure{500, "x"}});
        cubit.emitState(Error{Failure{500, "y"}});
        // One signal for the first list, one for the reversed list and one for each error; the
        // errors differ only in their message.
        QCOMPARE(spy.count(), 4);
    }

    void observerLogsLifecycle() {
        test::LogCapture log;
        {
            // The inner scope destroys the cubit before the log is read; the onClose line depends
            // on that.
            DemoCubit cubit;
            cubit.emitState(DemoStates::Loaded{{"x"}});
        }
        const QString all = log.all();
        QVERIFY(all.contains("onCreate -- DemoCubit"));
        QVERIFY(all.contains("onChange -- DemoCubit, Change { currentState: DemoStates.initial(), "
                             "nextState: DemoStates.loaded(names: [x]) }"));
        QVERIFY(all.contains("onClose -- DemoCubit"));
        // The contains check would also pass on a repeated line, so the count pins it to one.
        QCOMPARE(all.count("onClose -- DemoCubit"), 1);
    }

    void closedHolderIgnoresEmits() {
        DemoCubit cubit;
        cubit.close();
        // Attached after close(), so only the late emit could be counted.
        QSignalSpy spy(&cubit, &StateHolderBase::changed);
        cubit.emitState(DemoStates::Loaded{{"late"}});
        QCOMPARE(spy.count(), 0);
        QVERIFY(cubit.is<DemoStates::Initial>());
    }

    void streamReplaysLatestToNewListeners() {
        TextStream stream;
        stream.add("a@b.co");
        stream.addError("Email is not valid");
        QObject context;
        QStringList seen;
        stream.listen(&context, [&](const TextStream &s) {
            seen << (s.error() ? "error:" + *s.error() : "value:" + s.value().value_or("-"));
        });
        // The listener gets one entry, during listen() itself: the error replaced the earlier
        // value as the latest event.
        QCOMPARE(seen, QStringList{"error:Email is not valid"});
        stream.add("x@y.co");
        QCOMPARE(seen.last(), QString("value:x@y.co"));
        QCOMPARE(stream.lastValue(), std::optional<QString>("x@y.co"));
        stream.addError("Email can't be empty");
        QCOMPARE(stream.lastValue(), std::optional<QString>("x@y.co")); // the last accepted value stays
        stream.close();
        stream.add("after@close.co");
        // An add after close() is dropped, leaving the value from before it.
        QCOMPARE(stream.lastValue(), std::optional<QString>("x@y.co"));
    }
};

QTEST_GUILESS_MAIN(TestStateHolders)
#include "test_state_holders.moc"
