// SPDX-License-Identifier: Apache-2.0
// LoginCubit with a fake repository: the field rules, the request states,
// closing; and the saved point-of-sale record in the credential store.

#include "core/helpers/cache_helper.h"
#include "core/state/value_stream.h"
#include "features/auth/login/domain/usecases/get_pos_data_use_case.h"
#include "features/auth/login/domain/usecases/login_use_case.h"
#include "features/auth/login/presentation/manager/login_cubit.h"
#include "support/await_task.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QtTest>

using namespace tolvi;

namespace {

// Answers whatever the test put in; remembers what it was asked.
class FakeLoginRepo final : public LoginRepo {
public:
    // When set, both calls answer with this failure and ignore the prepared success data. Left
    // empty, login returns answer and getPosData returns posData.
    std::optional<Failure> failure;
    LoginModel answer;
    PosData posData;
    // Each request is noted before the answer is chosen, so a refused call is recorded too and
    // tests can check what was asked in both cases.
    std::vector<LoginModel> forms;
    QStringList userNames;

    // There is no co_await in the body, so the task never waits for anything and needs neither
    // network nor timer.
    QCoro::Task<Result<LoginModel>> login(LoginModel form) override {
        forms.push_back(form);
        co_return failure ? Result<LoginModel>::left(*failure) : Result<LoginModel>::right(answer);
    }
    QCoro::Task<Result<PosData>> getPosData(QString userName) override {
        userNames << userName;
        co_return failure ? Result<PosData>::left(*failure) : Result<PosData>::right(posData);
    }
};

// One fake serves both use cases, so a single failure setting affects login and the record request
// alike. The repo member must stay above the cubit, because members are built in declaration order
// and the cubit's use cases take it.
struct CubitFixture {
    std::shared_ptr<FakeLoginRepo> repo = std::make_shared<FakeLoginRepo>();
    LoginCubit cubit{std::make_shared<LoginUseCase>(repo), std::make_shared<GetPosDataUseCase>(repo)};
    QStringList states;
    CubitFixture() {
        // The text is read while the signal is being handled, so the list keeps the states in
        // order. The connection is made after the cubit is built, so the initial state is not in
        // the list and states.first() is the first change.
        QObject::connect(&cubit, &StateHolderBase::changed, &cubit, [this] { states << cubit.stateText(); });
    }
};

// Builds an equal record on each call, so a test can use one as the answer and another as the
// expected value. The Arabic texts and the nested permissions make the save and load test cover
// non-ASCII text and an inner object.
PosData demoPosData() {
    PosData d;
    d.pointOfSaleId = Number(1);
    d.companyName = QStringLiteral("Tolvi Demo Kitchen - مطبخ تولفي التجريبي");
    d.taxNumber = QStringLiteral("310123456700003");
    d.employeeId = Number(7);
    d.address = AnyValue(Json("King Fahd Road"));
    SalesPermission p;
    p.discountTotal = Number(10);
    p.qTYArb = QStringLiteral("الكمية");
    d.salesPeremtion = p;
    return d;
}

} // namespace

// Each test builds its own CubitFixture or StoreFixture, so no state passes from one test or data
// row to the next. The cubit tests set up the fake, call the cubit and then check streams and
// recorded states; the last two tests go through CacheHelper instead and need no cubit.
class TestLoginCubit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void changeEmail_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error"); // empty: accepted as the new value
        QTest::newRow("dotted domain") << "cashier@tolvi.demo"
                                       << "";
        QTest::newRow("domain without a dot") << "cashier@tolvi"
                                              << "Email is not valid";
        // Refused although its shape is right: the rule wants lower-case letters. The next row
        // shows that capitals in front of a lower-case address do no harm.
        QTest::newRow("all capitals") << "CASHIER@TOLVI.DEMO"
                                      << "Email is not valid";
        // An address somewhere in the text is enough, here the part after XYZ. The same holds for
        // the two rows below, with spaces or words around it.
        QTest::newRow("leading capitals") << "XYZcashier@tolvi.demo"
                                          << "";
        QTest::newRow("spaces around") << "  cashier@tolvi.demo  "
                                       << "";
        QTest::newRow("inside a sentence") << "Mail: cashier@tolvi.demo, thanks"
                                           << "";
        QTest::newRow("no at sign") << "cashier.tolvi.demo"
                                    << "Email is not valid";
        QTest::newRow("empty") << ""
                               << "Email can't be empty";
    }
    void changeEmail() {
        QFETCH(QString, text);
        QFETCH(QString, error);
        CubitFixture f;
        // An accepted address goes in first, so the error rows also prove that a refused text
        // leaves no current value behind.
        f.cubit.changeEmail(QStringLiteral("earlier@tolvi.demo"));
        f.cubit.changeEmail(text);
        TextStream &stream = f.cubit.emailStream();
        if (error.isEmpty()) {
            // The text is kept exactly as typed, not cut down to the address: the row with two
            // spaces on each side expects those spaces back.
            QCOMPARE(stream.value(), std::optional<QString>(text));
            QVERIFY(!stream.hasError());
        } else {
            QCOMPARE(stream.error(), std::optional<QString>(error));
            QVERIFY(!stream.hasValue());
        }
        // A listener arriving now gets the same content at once.
        std::optional<QString> replayed;
        QObject context;
        // The comparison follows directly, so the callback has to run inside listen. If it came
        // later, replayed would still be empty and the test would fail.
        stream.listen(&context, [&](const TextStream &s) { replayed = error.isEmpty() ? s.value() : s.error(); });
        QCOMPARE(replayed, std::optional<QString>(error.isEmpty() ? text : error));
    }

    void changePass() {
        CubitFixture f;
        f.cubit.changePass(QStringLiteral("p"));
        QCOMPARE(f.cubit.passwordStream().value(), std::optional<QString>(QStringLiteral("p")));
        // A null string counts as empty. The error replaces the current value, but lastValue still
        // gives the "p" accepted before it.
        f.cubit.changePass(QString());
        QCOMPARE(f.cubit.passwordStream().error(), std::optional<QString>(QStringLiteral("Password can't be empty")));
        QCOMPARE(f.cubit.passwordStream().lastValue(), std::optional<QString>(QStringLiteral("p")));
    }

    void loginStates_data() {
        QTest::addColumn<bool>("fails");
        QTest::newRow("refused") << true;
        QTest::newRow("signed in") << false;
    }
    void loginStates() {
        QFETCH(bool, fails);
        CubitFixture f;
        if (fails)
            f.repo->failure = Failure{400, QStringLiteral("refused")};
        // The answer is filled in for the refused row as well; the fake prefers the failure, so it
        // is not returned there.
        f.repo->answer.accessToken = QStringLiteral("tok-123");
        f.repo->answer.expires = QStringLiteral("Mon, 15 Dec 2025 09:30:00 GMT");
        LoginModel form;
        form.username = QStringLiteral("cashier@tolvi.demo");
        form.password = QStringLiteral("pw");
        form.grantType = QStringLiteral("password");
        // Blocks until the task has finished, so the recorded forms and states are complete when
        // they are checked.
        QCoro::waitFor(f.cubit.login(form));
        QCOMPARE(f.repo->forms, std::vector<LoginModel>{form});
        QCOMPARE(f.states.first(), QStringLiteral("LoginStates.loading()"));
        if (fails) {
            QCOMPARE(f.cubit.as<LoginStates::Error>()->failure, *f.repo->failure);
        } else {
            QCOMPARE(f.cubit.as<LoginStates::Success>()->loginData, f.repo->answer);
            // The state log keeps the token and its expiry out.
            QVERIFY(!f.states.last().contains(QStringLiteral("tok-123")));
            // Only a piece of the expiry is searched for, so a partly printed date would be caught
            // too.
            QVERIFY(!f.states.last().contains(QStringLiteral("Dec 2025")));
        }
    }

    // Qt Test finds the rows through the _data suffix, so this forwards to the same refused and
    // signed in rows.
    void getPosDataHasNoLoadingState_data() { loginStates_data(); }
    void getPosDataHasNoLoadingState() {
        QFETCH(bool, fails);
        CubitFixture f;
        if (fails)
            f.repo->failure = Failure{-6, QStringLiteral("offline")};
        f.repo->posData = demoPosData();
        QCoro::waitFor(f.cubit.getPOSData(QStringLiteral("cashier@tolvi.demo")));
        QCOMPARE(f.repo->userNames, QStringList{QStringLiteral("cashier@tolvi.demo")});
        // All recorded states are joined into one text, so loading is ruled out at every step and
        // not just at the end.
        QVERIFY(!f.states.join(QLatin1Char(' ')).contains(QStringLiteral("loading")));
        if (fails) {
            QVERIFY(f.cubit.is<LoginStates::Error>());
        } else {
            QCOMPARE(f.cubit.as<LoginStates::PosDataSuccess>()->postData, demoPosData());
            QVERIFY(!f.states.last().contains(QStringLiteral("310123456700003")));
        }
    }

    void closingClosesTheStreams() {
        CubitFixture f;
        f.cubit.changeEmail(QStringLiteral("cashier@tolvi.demo"));
        f.cubit.close();
        QVERIFY(f.cubit.emailStream().isClosed());
        QVERIFY(f.cubit.passwordStream().isClosed());
        // On an open stream an empty address gives an error, as the "empty" row of changeEmail
        // expects. After close the call must change nothing.
        f.cubit.changeEmail(QString());
        QVERIFY(!f.cubit.emailStream().hasError());
    }

    void posDataRoundTrip() {
        test::StoreFixture store;
        // A store with nothing saved gives no record at all, which differs from the blank
        // PosData{} saved below: that one must come back as a record.
        QCOMPARE(QCoro::waitFor(CacheHelper::getPosData()), std::optional<PosData>());
        PosData withoutPermissions = demoPosData();
        withoutPermissions.salesPeremtion.reset();
        // Each save replaces the one before, so the second round also shows that the permissions
        // of the first record do not linger.
        for (const PosData &record : {demoPosData(), withoutPermissions, PosData{}}) {
            QCoro::waitFor(CacheHelper::savePosData(record));
            QCOMPARE(QCoro::waitFor(CacheHelper::getPosData()), std::optional<PosData>(record));
        }
    }

    // Each text contains the marker TAX-, so any piece of the saved content that reaches the error
    // or the log can be recognised. The rows fail at different depths: parsing, the outer type,
    // and the type of one field.
    void unreadablePosDataIsAClearError_data() {
        QTest::addColumn<QString>("saved");
        QTest::newRow("not JSON") << "TAX-310123456700003 {";
        QTest::newRow("an array") << "[\"TAX-310123456700003\"]";
        QTest::newRow("wrong field kind") << "{\"TaxNumber\": [\"TAX-310123456700003\"]}";
    }
    void unreadablePosDataIsAClearError() {
        QFETCH(QString, saved);
        test::StoreFixture store;
        test::LogCapture log;
        // Written straight into the store, since savePosData takes a PosData and could not produce
        // these texts.
        store.secure().values.insert(QStringLiteral("posDataKey"), saved);
        try {
            test::awaitTask(CacheHelper::getPosData());
            QFAIL("a saved text that does not decode must throw");
        } catch (const DecodeError &e) {
            const QString message = QString::fromUtf8(e.what());
            // The message has to name the key, so the broken entry can be found, without quoting
            // what was stored there.
            QVERIFY2(message.contains(QStringLiteral("posDataKey")), qPrintable(message));
            QVERIFY(!message.contains(QStringLiteral("TAX-")));
        }
        QVERIFY(!log.contains(QStringLiteral("TAX-")));
    }
};

QTEST_GUILESS_MAIN(TestLoginCubit)
#include "test_login_cubit.moc"
