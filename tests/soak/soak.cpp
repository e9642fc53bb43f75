// SPDX-License-Identifier: Apache-2.0
// A soak of the sale road with faults: SALES sales made through the cart and
// the invoice holder (as the payment screen drives them) against the sandbox,
// with a seeded 20 % of the requests failing in every way the sandbox can
// (error statuses, HTML pages, bodies that do not decode, dropped
// connections, requests held past the time-out, answers delayed past it) and
// the network switched off and on in between, then synchronisation runs until
// both queues are empty. It then checks, sale by sale, the backend's invoices
// against the sandbox's journal of requests and prints the report.
//
//   tolvi_soak [SALES, default 10000] [--seed N]
//
// Network switch: with TOLVI_SOAK_LINK set (tests/soak/in_soak_network.sh
// runs the soak in a network namespace whose only adapter is that link), the
// link is taken down and up with `ip link set`, so the terminal's own
// connectivity test and its requests both see a real outage. Without it, the
// switch goes through the connectivity override.
//
// Exit status 0 when the invariants hold: both queues empty at the end; each
// sale stored on the backend as often as the journal shows posts that the
// backend answered with success or handled after the terminal had given up;
// exactly one accepted answer seen per sale.

#include "../checkout/checkout_fixture.h"
#include "core/utils/logger.h"
#include "features/payment/domain/checkout.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "support/await_task.h"
#include "support/invoice_fixture.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <map>

using namespace tolvi;
using namespace tolvi::test;

namespace {

struct Memory {
    double rssMb = 0;
    double peakMb = 0;
};

Memory memoryNow() {
    Memory m;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray &line : status.readAll().split('\n')) {
        auto kb = [&](const char *key) { return line.mid(qsizetype(strlen(key))).trimmed().split(' ')[0].toDouble(); };
        if (line.startsWith("VmRSS:"))
            m.rssMb = kb("VmRSS:") / 1024.0;
        else if (line.startsWith("VmHWM:"))
            m.peakMb = kb("VmHWM:") / 1024.0;
    }
    return m;
}

void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// "OfflineNO" -> number of invoices the sandbox holds with it.
bool countStored(const QString &sandboxData, std::map<QString, int> *stored) {
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("soak-backend"));
        db.setDatabaseName(sandboxData + QStringLiteral("/sandbox.sqlite"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("SELECT offline_no, COUNT(*) FROM invoice GROUP BY offline_no"));
            while (ok && q.next())
                (*stored)[q.value(0).toString()] = q.value(1).toInt();
            if (!ok)
                std::fprintf(stderr, "cannot read the sandbox's invoices: %s\n", qPrintable(q.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("soak-backend"));
    return ok;
}

class CountingNotifier : public Notifier {
public:
    void show(NotificationKind, const QString &, const QString &, const QColor &) override { ++shown; }
    int shown = 0;
};

// What became of the posts of one sale, from the sandbox's journal.
struct Posts {
    int accepted = 0;    // a success status written back to a waiting terminal
    int lostAnswer = 0;  // handled (stored) by the backend after the terminal had given up
    int undecodable = 0; // 200 with a body that is not JSON (the sandbox stores nothing)
    int failed = 0;      // error status, HTML page, dropped or held connection
    int unresolved = 0;  // no outcome yet when read
};

// The network switch: a real link or the connectivity override.
class NetworkSwitch {
public:
    NetworkSwitch() : m_link(qEnvironmentVariable("TOLVI_SOAK_LINK")) {}
    bool real() const { return !m_link.isEmpty(); }
    QString how() const {
        return real() ? QStringLiteral("network namespace, link %1 taken down and up").arg(m_link)
                      : QStringLiteral("connectivity override (no network namespace here)");
    }
    bool set(bool up) {
        if (!real()) {
            Connectivity::instance().setOverride(
                std::vector{up ? ConnectivityResult::ethernet : ConnectivityResult::none});
            return true;
        }
        if (QProcess::execute(QStringLiteral("ip"), {QStringLiteral("link"), QStringLiteral("set"), m_link,
                                                     up ? QStringLiteral("up") : QStringLiteral("down")}) != 0)
            return false;
        // The adapter reports running a moment after it is brought up.
        for (int i = 0; i < 500; ++i) {
            if (Connectivity::instance().isOnline() == up)
                return true;
            wait(10);
        }
        return false;
    }

private:
    QString m_link;
};

class Soak {
public:
    Soak(int sales, quint32 seed) : m_sales(sales), m_random(seed), m_seed(seed) {}

    int exec();

private:
    bool setUp();
    bool addFaults();
    void makeSale();
    void syncRound();
    bool drainJournal();
    void progress(int done);

    int m_sales;
    QRandomGenerator m_random;
    quint32 m_seed;
    int m_timeoutMs = qEnvironmentVariableIntValue("TOLVI_SOAK_TIMEOUT_MS") > 0
                          ? qEnvironmentVariableIntValue("TOLVI_SOAK_TIMEOUT_MS")
                          : 500;
    std::unique_ptr<SandboxProcess> m_sandbox;
    StoreFixture m_store;
    CountingNotifier m_notifier;
    ProcessWide<Notifier>::Override m_notifierInPlace{&m_notifier};
    NetworkSwitch m_network;
    CartCubit m_cart;
    std::vector<CartProductEntity> m_menu; // lines to pick from
    std::map<QString, Posts> m_posts;      // by "OfflineNO"
    int m_created = 0, m_queuedOffline = 0, m_refused = 0, m_syncRounds = 0;
    QElapsedTimer m_clock;
    Memory m_at1000;
};

bool Soak::setUp() {
    QStringList args{QStringLiteral("--quiet")};
    const QString host = qEnvironmentVariable("TOLVI_SOAK_SANDBOX_HOST");
    if (!host.isEmpty())
        args << QStringLiteral("--host") << host;
    m_sandbox = std::make_unique<SandboxProcess>(args);
    if (!m_sandbox->isRunning()) {
        std::fprintf(stderr, "the sandbox did not start: %s\n", qPrintable(m_sandbox->errorString()));
        return false;
    }
    pointProgramAt(m_sandbox->baseUrl(), m_timeoutMs);
    if (!m_network.real())
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::ethernet});
    AppVars::token = m_sandbox->signIn();
    const auto pos =
        m_sandbox->request("GET", QStringLiteral("api/POSInvoice/GetPOSDetails?userName=") +
                                      QString::fromLatin1(QUrl::toPercentEncoding(SandboxProcess::demoEmail())));
    if (AppVars::token.isEmpty() || pos.status != 200) {
        std::fprintf(stderr, "the demo cashier cannot sign in\n");
        return false;
    }
    AppVars::posData = PosData::fromJson(pos.json());
    const Json list = m_sandbox
                          ->request("GET", QStringLiteral("api/Product/GetAllProductsByCategory?categoryId=0"), {},
                                    {{"Authorization", AppVars::bearerToken().toUtf8()}})
                          .json();
    if (!list.is_array() || list.size() < 4)
        return false;
    for (size_t i = 0; i < 4; ++i) {
        const Json &p = list[i * (list.size() / 4)];
        const Number taxId =
            p.contains("SalesTaxID") && p["SalesTaxID"].is_number() ? Number::fromJson(p["SalesTaxID"]) : Number(1);
        m_menu.push_back(cartLine(Number::fromJson(p["ProductID"]),
                                  QString::fromStdString(p.value("ProductName", std::string())),
                                  Number::fromJson(p["SalePrice"]), 1, {}, taxId));
    }
    DishWithOptions dish;
    if (!findDishWithOptions(*m_sandbox, &dish))
        return false;
    m_menu.push_back(cartLine(dish.productId, dish.name, Number(12.5), 1, dish.options, dish.taxId));
    m_store.prefs().setDurableKeys(CacheHelper::durableKeys());
    di().reset();
    registerBackendAccess(di());
    di().registerReady<LocalStore>(std::shared_ptr<LocalStore>(&m_store.prefs(), [](LocalStore *) {}));
    registerInvoices(di());
    return addFaults();
}

// Seven ways to fail, each taking an equal share of a fifth of all requests:
// rules are tried in order, so each one fires on its share of what the rules
// before it let through. Then a quarter of the rest is answered late, but
// within the time-out.
bool Soak::addFaults() {
    const QString late = QString::number(m_timeoutMs + 400);
    const QStringList failures{
        QStringLiteral(R"({"action":"status","status":500})"),
        QStringLiteral(R"({"action":"status","status":503,"body":{"Message":"down for maintenance"}})"),
        QStringLiteral(R"({"action":"html","status":502})"),
        QStringLiteral(R"({"action":"malformed"})"),
        QStringLiteral(R"({"action":"drop"})"),
        QStringLiteral(R"({"action":"hang"})"),
        QStringLiteral(R"({"action":"none","delay_ms":)") + late + QLatin1Char('}'),
    };
    const double share = 0.2 / double(failures.size());
    double through = 1.0;
    quint32 seed = m_seed;
    for (const QString &text : failures) {
        Json rule = Json::parse(text.toStdString());
        rule["rate"] = share / through;
        rule["seed"] = ++seed;
        rule["path"] = "api/";
        through -= share;
        if (!m_sandbox->addFault(rule))
            return false;
    }
    Json slow = Json::parse(R"({"action":"none","delay_ms":40,"rate":0.25,"path":"api/"})");
    slow["seed"] = ++seed;
    return m_sandbox->addFault(slow);
}

// One sale as the payment screen closes it: the cart filled and the sale
// handed to a new invoice holder (the outbox numbers it and builds its
// invoice); the cart is emptied on the outcome (a refused sale is in the pending queue and
// the cashier goes on with the next customer).
void Soak::makeSale() {
    const int lines = 1 + int(m_random.bounded(3));
    for (int i = 0; i < lines; ++i) {
        CartProductEntity line = m_menu[m_random.bounded(quint32(m_menu.size()))];
        line.quantity = 1 + int(m_random.bounded(3));
        m_cart.addProductsToCart(line);
    }
    const double maxDiscount = Checkout::maxDiscount(AppVars::posData).value_or(0);
    Checkout::Sale sale;
    sale.lines = m_cart.cartList();
    sale.totalWithoutTax = m_cart.grandTotalWithoutTax();
    sale.grandTotal = m_cart.grandTotal();
    sale.discountPercentage = m_random.bounded(2) ? double(m_random.bounded(int(maxDiscount) + 1)) : 0.0;
    sale.paymentMethodId = 1 + int(m_random.bounded(2));
    sale.language = Language::English;
    sale.now = DateTime::now();
    const auto holder = di().create<InvoiceCubit>();
    runTask(holder->createInvoice(std::move(sale)));
    if (holder->is<InvoiceState::CreationSuccess>())
        ++m_created;
    else if (holder->is<InvoiceState::CacheSuccess>())
        ++m_queuedOffline;
    else
        ++m_refused;
    m_cart.clearCart();
}

// The two sync buttons of the invoices screen, each with the queue as the
// screen reads it.
void Soak::syncRound() {
    ++m_syncRounds;
    const auto holder = di().create<InvoiceCubit>();
    if (di().get<InvoiceQueueCache>()->size(InvoiceQueue::offline) > 0)
        runTask(holder->syncOfflineInvoices());
    if (di().get<InvoiceQueueCache>()->size(InvoiceQueue::pending) > 0)
        runTask(holder->syncPendingInvoices());
}

// Reads the invoice posts from the sandbox's journal and empties it (it keeps
// only the last 10,000 requests). Answers delayed past the time-out are
// waited for first, so that each post has its outcome.
bool Soak::drainJournal() {
    wait(m_timeoutMs + 600);
    const Json journal = m_sandbox->journal();
    if (!journal.is_array())
        return false;
    for (const Json &entry : journal) {
        if (!entry.value("route", Json()).is_string() || entry["route"] != "api/POSInvoice/AddNewInvoice")
            continue;
        const Json body = Json::parse(entry.value("body", std::string()), nullptr, false);
        const QString number = body.is_object() && body.contains("OfflineNO") && body["OfflineNO"].is_string()
                                   ? QString::fromStdString(body["OfflineNO"].get<std::string>())
                                   : QStringLiteral("?");
        const std::string outcome = entry.value("outcome", std::string());
        const int status = entry.value("status", Json()).is_number() ? entry["status"].get<int>() : 0;
        Posts &p = m_posts[number];
        if (outcome == "answered" && status >= 200 && status < 300)
            ++p.accepted;
        else if (outcome == "client gone")
            ++p.lostAnswer;
        else if (outcome == "malformed" && status >= 200 && status < 300)
            ++p.undecodable;
        else if (outcome == "pending")
            ++p.unresolved;
        else
            ++p.failed;
    }
    return m_sandbox->clearJournal();
}

void Soak::progress(int done) {
    const Memory m = memoryNow();
    std::printf("  %6d sales  %7.1f s  RSS %6.1f MB  peak %6.1f MB  queues: offline %lld, pending %lld\n", done,
                m_clock.elapsed() / 1000.0, m.rssMb, m.peakMb,
                qlonglong(di().get<InvoiceQueueCache>()->size(InvoiceQueue::offline)),
                qlonglong(di().get<InvoiceQueueCache>()->size(InvoiceQueue::pending)));
    std::fflush(stdout);
}

int Soak::exec() {
    if (!setUp()) {
        std::fprintf(stderr, "set-up failed\n");
        return 2;
    }
    std::printf("soak: %d sales, seed %u, HTTP time-outs %d ms, 20 %% of requests failing; network switch: %s\n",
                m_sales, m_seed, m_timeoutMs, qPrintable(m_network.how()));
    std::fflush(stdout);
    // Cycles of selling online, then offline for a fifth of the cycle, then
    // one press of each sync button once the network is back.
    const int cycle = std::clamp(m_sales / 4, 20, 250);
    const int offlinePart = cycle / 5;
    m_clock.start();
    bool ok = true;
    for (int done = 0; done < m_sales && ok;) {
        const int online = std::min(cycle - offlinePart, m_sales - done);
        for (int i = 0; i < online; ++i) {
            makeSale();
            if (++done == 1000)
                m_at1000 = memoryNow();
        }
        const int offline = std::min(offlinePart, m_sales - done);
        if (offline > 0) {
            ok = m_network.set(false);
            for (int i = 0; i < offline && ok; ++i) {
                makeSale();
                if (++done == 1000)
                    m_at1000 = memoryNow();
            }
            ok = ok && m_network.set(true);
        }
        syncRound();
        ok = ok && drainJournal();
        if (done % 1000 < cycle || done == m_sales)
            progress(done);
    }
    if (!ok) {
        std::fprintf(stderr, "the network switch or the sandbox's journal failed\n");
        return 2;
    }
    const Memory atEnd = memoryNow();
    const qint64 sellingMs = m_clock.elapsed();
    while (di().get<InvoiceQueueCache>()->size(InvoiceQueue::offline) +
                   di().get<InvoiceQueueCache>()->size(InvoiceQueue::pending) >
               0 &&
           m_syncRounds < 10000) {
        syncRound();
        if (m_syncRounds % 10 == 0 && !drainJournal())
            return 2;
    }
    if (!drainJournal())
        return 2;
    const qint64 totalMs = m_clock.elapsed();
    const qlonglong leftOffline = di().get<InvoiceQueueCache>()->size(InvoiceQueue::offline);
    const qlonglong leftPending = di().get<InvoiceQueueCache>()->size(InvoiceQueue::pending);

    // The backend's invoices, counted in the sandbox's own database (its
    // list endpoint builds every invoice in full, too slow for 10,000).
    std::map<QString, int> stored;
    if (!countStored(m_sandbox->dataDir(), &stored))
        return 2;

    int accepted = 0, duplicated = 0, extraCopies = 0, missing = 0, missingUndecodable = 0, unexplained = 0,
        unresolved = 0;
    qlonglong posts = 0, lostAnswers = 0;
    for (int n = 1; n <= m_sales; ++n) {
        const QString key = QString::number(n);
        const int copies = stored.count(key) ? stored[key] : 0;
        const Posts p = m_posts.count(key) ? m_posts[key] : Posts{};
        posts += p.accepted + p.lostAnswer + p.undecodable + p.failed + p.unresolved;
        lostAnswers += p.lostAnswer;
        unresolved += p.unresolved;
        if (copies > 0)
            ++accepted;
        if (copies > 1) {
            ++duplicated;
            extraCopies += copies - 1;
        }
        if (copies == 0) {
            ++missing;
            if (p.undecodable > 0)
                ++missingUndecodable;
        }
        // Stored exactly as often as the backend handled a post of it; one
        // accepted answer seen, after which it was never sent again.
        const bool consistent = copies == p.accepted + p.lostAnswer && p.accepted + p.undecodable == 1;
        if (!consistent) {
            if (unexplained < 10)
                std::printf("  sale %d: stored %d times; posts accepted %d, answer lost %d, undecodable 200 %d, "
                            "failed %d, unresolved %d\n",
                            n, copies, p.accepted, p.lostAnswer, p.undecodable, p.failed, p.unresolved);
            ++unexplained;
        }
    }
    for (const auto &[number, copies] : stored)
        if (number.toInt() < 1 || number.toInt() > m_sales)
            ++unexplained;

    std::printf("\nsoak report\n");
    std::printf("  sales made                         %d (online: created %d, refused or failed %d; offline: queued "
                "%d)\n",
                m_sales, m_created, m_refused, m_queuedOffline);
    std::printf("  invoice posts                      %lld, answers lost after the backend stored the post %lld\n",
                posts, lostAnswers);
    std::printf("  accepted (on the backend)          %d\n", accepted);
    std::printf("  duplicated by a lost answer        %d sales (%d extra copies)\n", duplicated, extraCopies);
    std::printf("  taken as accepted on an undecodable 200 answer, not stored by the sandbox  %d\n",
                missingUndecodable);
    std::printf("  missing otherwise                  %d\n", missing - missingUndecodable);
    std::printf("  left in queues                     offline %lld, pending %lld (after %d sync rounds)\n", leftOffline,
                leftPending, m_syncRounds);
    if (m_sales >= 1000)
        std::printf("  peak RSS                           %.1f MB at 1,000 sales (RSS %.1f MB), %.1f MB at %d sales "
                    "(RSS %.1f MB)\n",
                    m_at1000.peakMb, m_at1000.rssMb, atEnd.peakMb, m_sales, atEnd.rssMb);
    else
        std::printf("  peak RSS                           %.1f MB at %d sales (RSS %.1f MB)\n", atEnd.peakMb, m_sales,
                    atEnd.rssMb);
    std::printf("  run time                           %.1f s (selling %.1f s)\n", totalMs / 1000.0, sellingMs / 1000.0);
    std::printf("  notifications shown               %d\n", m_notifier.shown);
    const bool pass =
        leftOffline == 0 && leftPending == 0 && unexplained == 0 && unresolved == 0 && missing == missingUndecodable;
    std::printf("  invariants                         %s%s\n", pass ? "hold" : "BROKEN",
                pass ? ""
                     : qPrintable(QStringLiteral(" (%1 sales unexplained, %2 posts without outcome)")
                                      .arg(unexplained)
                                      .arg(unresolved)));
    std::fflush(stdout);
    return pass ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    int sales = 10000;
    quint32 seed = 13;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--seed") && i + 1 < args.size())
            seed = args[++i].toUInt();
        else if (args[i].toInt() > 0)
            sales = args[i].toInt();
    }
    Log::setConsoleEnabled(false);
    Soak soak(sales, seed);
    return soak.exec();
}
