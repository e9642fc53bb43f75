// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <vector>

namespace tolvi::test {

// A private CUPS daemon for the print tests: its own folders under a
// temporary directory, listening on a free loopback port, with one raw queue
// "receipt" whose device is socket://127.0.0.1:<port of listener()>, as CUPS
// sees a network receipt printer. The listener keeps what each connection
// sent: one entry of jobs() per job the printer received.
//
// CUPS_SERVER points this process at the daemon while the fixture lives
// (set it up before anything asks for printers: libcups reads it once). The
// daemon is stopped by its pid at the end.
class CupsFixture {
public:
    static constexpr const char *queue = "receipt";

    CupsFixture() {
        // Read before start(), which overwrites the variable on success. qgetenv answers an empty
        // array both for an unset and for an empty variable, so m_hadServer keeps the difference
        // for the destructor.
        m_previousServer = qgetenv("CUPS_SERVER");
        m_hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
        // A failed start does not throw: the object stays usable for isReady() and errorString(),
        // and a daemon already launched is still stopped by the destructor.
        m_ready = start();
    }
    ~CupsFixture() {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate(); // SIGTERM to the daemon's own pid
            if (!m_cupsd.waitForFinished(10000))
                m_cupsd.kill();
        }
        if (m_hadServer)
            qputenv("CUPS_SERVER", m_previousServer);
        else
            qunsetenv("CUPS_SERVER");
    }
    // The listener's handler captures this, so the fixture has to stay at one address.
    CupsFixture(const CupsFixture &) = delete;
    CupsFixture &operator=(const CupsFixture &) = delete;

    bool isReady() const { return m_ready; }
    QString errorString() const { return m_error; }
    QString server() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    // The handlers that fill this run from the event loop, so a test must let events run before it
    // expects a job. An entry appears when its connection closes, not when the first bytes arrive.
    const std::vector<QByteArray> &jobs() const { return m_jobs; }
    QString folder() const { return m_dir.path(); }

    // Runs a CUPS client command (lpstat, lpadmin…) against the daemon.
    bool client(const QString &program, const QStringList &arguments, QByteArray *output = nullptr) {
        QProcess p;
        // The address is passed explicitly because start() calls this before it sets CUPS_SERVER
        // for the process itself.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), server());
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, arguments);
        // Also false when the program cannot be started; `output` is then left untouched.
        if (!p.waitForFinished(30000))
            return false;
        if (output)
            *output = p.readAll();
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private:
    // Binding to port 0 lets the system choose. The probe closes on return, which frees the number
    // for cupsd to bind; 0 reports failure.
    static quint16 freePort() {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return 0;
        return probe.serverPort();
    }

    // The result is false in every case, so a step of start() can record its reason and leave in
    // one statement.
    bool fail(const QString &why) {
        m_error = why;
        return false;
    }

    bool writeFile(const QString &name, const QString &text) {
        QFile f(m_dir.filePath(name));
        // The count is compared with the UTF-8 size, as write() answers bytes, not characters.
        return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
    }

    // The steps build on each other: folders, listener, port, configuration, daemon, queue.
    // CUPS_SERVER changes only after all of them succeeded, so a failure leaves the environment as
    // it was.
    bool start() {
        const QStringList sbin{QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")};
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), sbin);
        const QString lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), sbin);
        if (cupsd.isEmpty() || lpadmin.isEmpty())
            return fail(QStringLiteral("cupsd or lpadmin is not installed (packages cups-daemon cups-client)"));
        if (!m_dir.isValid())
            return fail(QStringLiteral("no temporary folder"));
        // The backends run as the daemon's unprivileged user: they must be
        // able to reach the spool.
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                QFileDevice::ReadOther | QFileDevice::ExeOther);
        for (const char *sub : {"etc", "spool", "cache", "log", "state"})
            if (!QDir(m_dir.path()).mkpath(QString::fromLatin1(sub)))
                return fail(QStringLiteral("cannot make the daemon's folders"));

        QObject::connect(&m_listener, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_listener.nextPendingConnection()) {
                // Both handlers of a connection share this buffer, which outlives the enclosing
                // lambda because each holds a reference.
                auto received = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [socket, received] { received->append(socket->readAll()); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket, received] {
                    // Picks up bytes still unread at the close. A connection that sent nothing
                    // still adds an empty entry.
                    received->append(socket->readAll());
                    m_jobs.push_back(*received);
                    // Deferred because the socket is still emitting the signal that runs this
                    // handler.
                    socket->deleteLater();
                });
            }
        });
        if (!m_listener.listen(QHostAddress::LocalHost, 0))
            return fail(QStringLiteral("the printer's listener cannot listen"));
        // Chosen while the listener already holds its own port, so the two cannot be the same.
        m_port = freePort();
        if (!m_port)
            return fail(QStringLiteral("no free port for the daemon"));

        const QString d = m_dir.path();
        if (!writeFile(QStringLiteral("etc/cupsd.conf"),
                       QStringLiteral("Listen 127.0.0.1:%1\n"
                                      "WebInterface No\n"
                                      "Browsing Off\n"
                                      "LogLevel warn\n"
                                      "DefaultAuthType None\n"
                                      "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                      "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                      "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                           .arg(m_port)) ||
            !writeFile(QStringLiteral("etc/cups-files.conf"),
                       QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                                      "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                      "PageLog %1/log/page_log\nTempDir %1/spool\n")
                           .arg(d)))
            return fail(QStringLiteral("cannot write the daemon's configuration"));

        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        // With -f cupsd stays in the foreground, so the pid QProcess knows is the daemon's and
        // terminate() reaches it.
        m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/etc/cupsd.conf"),
                              QStringLiteral("-s"), d + QStringLiteral("/etc/cups-files.conf")});
        if (!m_cupsd.waitForStarted(10000))
            return fail(QStringLiteral("cupsd does not start: ") + m_cupsd.errorString());
        // Ready once it accepts connections (it may refuse to run at all,
        // for example without the rights it needs).
        bool up = false;
        // A refused connection fails at once, so 200 tries with 50 ms pauses last about 10
        // seconds; if each also used its full 100 ms, about 30.
        for (int i = 0; i < 200 && !up; ++i) {
            if (m_cupsd.state() == QProcess::NotRunning)
                break;
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, m_port);
            up = probe.waitForConnected(100);
            if (!up)
                QThread::msleep(50);
        }
        if (!up) {
            // Gives a dying daemon a moment to end, so that its last output is in the message
            // below.
            m_cupsd.waitForFinished(100);
            QFile log(d + QStringLiteral("/log/error_log"));
            log.open(QIODevice::ReadOnly);
            return fail(QStringLiteral("cupsd did not come up: ") + QString::fromUtf8(m_cupsd.readAll()) +
                        QString::fromUtf8(log.readAll()).right(1000));
        }
        QByteArray out;
        // The raw model passes data on unfiltered, so jobs() holds the bytes as they were printed.
        // -E after -p enables the queue and makes it accept jobs.
        if (!client(lpadmin,
                    {QStringLiteral("-p"), QString::fromLatin1(queue), QStringLiteral("-E"), QStringLiteral("-v"),
                     QStringLiteral("socket://127.0.0.1:%1").arg(m_listener.serverPort()), QStringLiteral("-m"),
                     QStringLiteral("raw")},
                    &out))
            return fail(QStringLiteral("lpadmin failed: ") + QString::fromUtf8(out));
        qputenv("CUPS_SERVER", server().toUtf8());
        return true;
    }

    // Declared first and so destroyed last: the folders are removed after the QProcess using them
    // is gone.
    QTemporaryDir m_dir;
    QTcpServer m_listener;
    QProcess m_cupsd;
    quint16 m_port = 0;
    bool m_ready = false;
    QString m_error;
    std::vector<QByteArray> m_jobs;
    QByteArray m_previousServer;
    bool m_hadServer = false;
};

} // namespace tolvi::test
