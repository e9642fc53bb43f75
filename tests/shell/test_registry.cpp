// SPDX-License-Identifier: Apache-2.0
// The registry's three kinds, and uncaught errors in asynchronous work.

#include "core/dependency_injection/registry.h"
#include "core/utils/async.h"
#include "support/test_support.h"

#include <QCoroTimer>
#include <QtTest>

using namespace tolvi;

namespace {
// Exercises the registry with small local types: a ready object, an instance made at the first
// request and shared, and a new object per request. A construction counter shows when and how
// often the shared one is built. A separate test checks that an exception leaving spawned
// coroutine work reaches the log.
struct Repo {
    virtual ~Repo() = default;
    virtual int id() const = 0;
};
struct RepoImpl : Repo {
    static inline int made = 0;
    // After `made` is reset to 0 the first object built gets number 1, so id() tells which
    // construction it came from.
    int n = ++made;
    int id() const override { return n; }
};
struct Holder {
    explicit Holder(std::shared_ptr<Repo> r) : repo(std::move(r)) {}
    std::shared_ptr<Repo> repo;
};

QCoro::Task<> failsLater() {
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    throw std::runtime_error("boom after a wait");
}
} // namespace

class TestRegistry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kinds() {
        Registry r;
        auto ready = std::make_shared<int>(7);
        r.registerReady<int>(ready);
        RepoImpl::made = 0;
        r.registerSingleton<Repo>([] { return std::make_shared<RepoImpl>(); });
        // The lambda keeps r by reference, so it may run only while r lives.
        r.registerFactory<Holder>([&r] { return std::make_unique<Holder>(r.get<Repo>()); });

        QCOMPARE(r.get<int>().get(), ready.get());
        QCOMPARE(RepoImpl::made, 0); // made at the first request, not before
        auto a = r.create<Holder>();
        auto b = r.create<Holder>();
        QVERIFY(a.get() != b.get());            // new at each request
        QCOMPARE(a->repo.get(), b->repo.get()); // the same single instance
        QCOMPARE(RepoImpl::made, 1);
        QCOMPARE(a->repo->id(), 1);
        // Asking for a factory type with get(), or a singleton with create(), throws just as an
        // unregistered type does.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, r.get<Holder>());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, r.create<Repo>());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, r.get<double>());
    }

    void uncaughtErrorInAsyncWorkIsLoggedAndTheProgramGoesOn() {
        test::LogCapture log;
        spawn(failsLater());
        // The macro runs the event loop while it waits, which lets the coroutine's 5 ms timer
        // fire.
        QTRY_VERIFY(log.contains("Uncaught error:"));
        QVERIFY(log.contains("boom after a wait"));
        QVERIFY(log.lines().filter("ERROR").size() >= 1);
    }
};

QTEST_GUILESS_MAIN(TestRegistry)
#include "test_registry.moc"
