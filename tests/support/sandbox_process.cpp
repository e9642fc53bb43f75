// SPDX-License-Identifier: Apache-2.0
#include "support/sandbox_process.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>

namespace tolvi::test {

namespace {

// Starts the sandbox program, learns its address from the first line it prints, and talks to it
// over blocking sockets. The constructor and restart() both go through start(), which sets
// m_baseUrl and m_port; request() builds on these and answers an empty Reply while isRunning() is
// false. signIn() and the admin calls are request() with a fixed target plus a check of the
// answer. The limit below applies to each wait on its own, so one call can take several times as
// long.
constexpr int kTimeoutMs = 10000;

// Read once, on first use. A failed read is kept too: the null value then stands for the rest of
// the program, so TOLVI_SOURCE_DIR must be set before the first call.
const Json &seedCashier() {
    static const Json cashier = [] {
        QFile file(qEnvironmentVariable("TOLVI_SOURCE_DIR") + QStringLiteral("/sandbox/seed/demo_restaurant.json"));
        if (!file.open(QIODevice::ReadOnly))
            return Json();
        try {
            return parseJson(file.readAll()).at("cashiers").at(0);
        } catch (const std::exception &) {
            return Json();
        }
    }();
    return cashier;
}

QString seedText(const char *key) {
    const Json &cashier = seedCashier();
    return cashier.is_object() && cashier.contains(key) ? toQString(cashier[key].get<std::string>()) : QString();
}

// Status stays 0 unless the blank line that ends the headers has arrived, so a reply cut off
// earlier counts as no answer.
SandboxProcess::Reply parseResponse(const QByteArray &data) {
    SandboxProcess::Reply reply;
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0)
        return reply;
    const QList<QByteArray> lines = data.left(end).split('\n');
    // "HTTP/1.1 200 OK" gives 200 from its second word. value() yields an empty text for a missing
    // word, which becomes 0.
    const QList<QByteArray> statusLine = lines.value(0).trimmed().split(' ');
    reply.status = statusLine.value(1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            reply.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    reply.body = data.mid(end + 4);
    const QByteArray length = reply.header("Content-Length");
    // Truncating only ever shortens: with a length of 10 and 6 bytes received, the 6 bytes stay
    // and the status is still the server's.
    if (!length.isEmpty())
        reply.body.truncate(length.toLongLong());
    return reply;
}

} // namespace

// The first match wins when a header is repeated. An absent header and an empty one look the same.
QByteArray SandboxProcess::Reply::header(QByteArrayView name) const {
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

Json SandboxProcess::Reply::json() const {
    try {
        return parseJson(body);
    } catch (const DecodeError &) {
        return Json();
    }
}

SandboxProcess::SandboxProcess(const QStringList &extraArgs) {
    // Only the error output goes through to the test's own; standard output stays readable here,
    // because start() takes the address from it.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!m_dataDir.isValid()) {
        m_error = QStringLiteral("cannot make a temporary data folder");
        return;
    }
    // Port 0 lets the system choose a free port; the real number comes back in the announced
    // address.
    start(QStringList{QStringLiteral("--port"), QStringLiteral("0")} + extraArgs);
}

// The process ends before the members go, so the data folder is not removed under a running
// sandbox.
SandboxProcess::~SandboxProcess() {
    stop();
}

bool SandboxProcess::start(const QStringList &args) {
    const QString program = qEnvironmentVariable("TOLVI_SANDBOX");
    if (program.isEmpty()) {
        m_error = QStringLiteral("TOLVI_SANDBOX is not set (register the test with tolvi_add_test)");
        return false;
    }
    // The cashiers' passwords hashed with the fewest PBKDF2 iterations the
    // sandbox takes: with the demo seed's count the hashing was about half
    // of each start (two cashiers) and most of each sign-in, and no test
    // depends on the count.
    m_process.start(program, QStringList{QStringLiteral("--data"), m_dataDir.path(),
                                         QStringLiteral("--password-iterations"), QStringLiteral("1000")} +
                                 args);
    if (!m_process.waitForStarted(kTimeoutMs)) {
        m_error = QStringLiteral("cannot start %1: %2").arg(program, m_process.errorString());
        return false;
    }
    // One deadline covers the whole announcement, since a wait can end with only part of a line
    // received.
    const QDeadlineTimer deadline(kTimeoutMs);
    while (!m_process.canReadLine()) {
        if (m_process.state() != QProcess::Running || deadline.hasExpired() ||
            !m_process.waitForReadyRead(int(deadline.remainingTime()))) {
            // The line may have come in just as the process ended or the wait ran out; a complete
            // line is still taken.
            if (m_process.canReadLine())
                break;
            m_error =
                QStringLiteral("tolvi-sandbox did not announce its address (exit code %1)").arg(m_process.exitCode());
            m_process.kill();
            m_process.waitForFinished(kTimeoutMs);
            return false;
        }
    }
    const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
    const QString prefix = QStringLiteral("listening on ");
    m_baseUrl = QUrl(line.mid(prefix.size()));
    if (!line.startsWith(prefix) || !m_baseUrl.isValid() || m_baseUrl.port() <= 0) {
        m_error = QStringLiteral("unexpected first line: %1").arg(line);
        m_process.kill();
        m_process.waitForFinished(kTimeoutMs);
        return false;
    }
    // Set only once the address is accepted, because a port other than 0 is what isRunning() takes
    // as ready.
    m_port = quint16(m_baseUrl.port());
    m_error.clear();
    return true;
}

bool SandboxProcess::isRunning() const {
    return m_process.state() == QProcess::Running && m_port != 0;
}
QString SandboxProcess::errorString() const {
    return m_error;
}
QUrl SandboxProcess::baseUrl() const {
    return m_baseUrl;
}
QUrl SandboxProcess::url(const QString &endpoint) const {
    return m_baseUrl.resolved(QUrl(endpoint));
}
QString SandboxProcess::dataDir() const {
    return m_dataDir.path();
}
QString SandboxProcess::demoEmail() {
    return seedText("email");
}
QString SandboxProcess::demoPassword() {
    return seedText("password");
}

SandboxProcess::Reply SandboxProcess::request(const QByteArray &method, const QString &target, const QByteArray &body,
                                              const HeaderList &headers) {
    if (!isRunning())
        return {};
    // Admin targets start with "/" and so bypass a base path such as "/pos/".
    const QString path = target.startsWith(QLatin1Char('/')) ? target : m_baseUrl.path() + target;
    QTcpSocket socket;
    // The address the sandbox announced: 127.0.0.1 unless it was told to
    // listen elsewhere (--host).
    const QString host = m_baseUrl.host();
    socket.connectToHost(QHostAddress(host), m_port);
    if (!socket.waitForConnected(kTimeoutMs))
        return {};
    // "Connection: close" matters: the loop below takes the server's closing as the end of the
    // reply and does not look at the length.
    QByteArray head = method + ' ' + path.toUtf8() + " HTTP/1.1\r\nHost: " + host.toLatin1() + ':' +
                      QByteArray::number(m_port) +
                      "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    for (const auto &[name, value] : headers)
        head += name + ": " + value + "\r\n";
    socket.write(head + "\r\n" + body);
    const QDeadlineTimer deadline(kTimeoutMs);
    QByteArray data;
    while (true) {
        data += socket.readAll();
        if (socket.state() != QAbstractSocket::ConnectedState)
            break;
        // A failed wait alone is not a time-out: the server may have closed, which the next round
        // notices. Only an open connection past the deadline gives up, dropping what was received.
        if (!socket.waitForReadyRead(int(deadline.remainingTime())) &&
            socket.state() == QAbstractSocket::ConnectedState && deadline.hasExpired()) {
            return {};
        }
    }
    // Picks up bytes that arrived between the last read and the close.
    data += socket.readAll();
    return parseResponse(data);
}

QString SandboxProcess::signIn(const QString &email, const QString &password) {
    // Encoding keeps "&", "=" and "+" in a value from being read as form syntax: "a+b" is sent as
    // "a%2Bb".
    const QByteArray form = "username=" + QUrl::toPercentEncoding(email) +
                            "&password=" + QUrl::toPercentEncoding(password) + "&grant_type=password";
    const Reply reply = request("POST", QStringLiteral("Token"), form,
                                {{"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"}});
    const Json json = reply.json();
    if (reply.status != 200 || !json.is_object() || !json.contains("access_token"))
        return {};
    return toQString(json["access_token"].get<std::string>());
}

namespace {
// Status 0, meaning no answer, fails here like any error status.
bool succeeded(const SandboxProcess::Reply &reply, const char *call) {
    if (reply.status >= 200 && reply.status < 300)
        return true;
    qWarning("sandbox admin call %s failed: %d %s", call, reply.status, reply.body.constData());
    return false;
}
} // namespace

bool SandboxProcess::addFault(const Json &rule) {
    return succeeded(request("POST", QStringLiteral("/__admin/faults"), QByteArray::fromStdString(rule.dump()),
                             {{"Content-Type", "application/json"}}),
                     "add fault");
}

bool SandboxProcess::reset() {
    return succeeded(request("POST", QStringLiteral("/__admin/reset")), "reset");
}

bool SandboxProcess::expireTokens() {
    return succeeded(request("POST", QStringLiteral("/__admin/expire-tokens")), "expire tokens");
}

bool SandboxProcess::setPrice(qint64 productId, double salePrice) {
    const Json body{{"ProductID", productId}, {"SalePrice", salePrice}};
    return succeeded(request("POST", QStringLiteral("/__admin/price"), QByteArray::fromStdString(body.dump())),
                     "set price");
}

bool SandboxProcess::clearJournal() {
    return succeeded(request("DELETE", QStringLiteral("/__admin/journal")), "clear journal");
}

Json SandboxProcess::journal() {
    const Reply reply = request("GET", QStringLiteral("/__admin/journal"));
    return succeeded(reply, "journal") ? reply.json() : Json();
}

// For a process that has already ended, the answer comes from its last exit. One that had to be
// killed counts as failed.
bool SandboxProcess::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    m_process.terminate();
    if (!m_process.waitForFinished(kTimeoutMs)) {
        m_process.kill();
        m_process.waitForFinished(kTimeoutMs);
        return false;
    }
    return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

bool SandboxProcess::restart(const QStringList &extraArgs) {
    // Saved before m_port is cleared. Clearing it keeps isRunning() false if the new start fails.
    const quint16 port = m_port;
    stop();
    m_port = 0;
    return start(QStringList{QStringLiteral("--port"), QString::number(port)} + extraArgs);
}

} // namespace tolvi::test
