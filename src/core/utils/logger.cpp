#include "core/utils/logger.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <cstdio>
#include <map>

namespace tolvi {
namespace Log {
namespace {

struct Sink {
    QMutex mutex;
    QString path;
    QFile file;
    bool console = true;
    std::map<int, Listener> listeners;
    int nextId = 1;
};

Sink &sink() {
    static Sink s;
    return s;
}

void openFileLocked(Sink &s) {
    if (s.file.isOpen() || s.path.isEmpty())
        return;
    QDir().mkpath(QFileInfo(s.path).absolutePath());
    s.file.setFileName(s.path);
    if (!s.file.open(QIODevice::Append | QIODevice::Text))
        std::fprintf(stderr, "log: cannot open %s\n", qPrintable(s.path));
}

} // namespace

QString channelName(Channel channel) {
    switch (channel) {
    case Channel::Error: return QStringLiteral("ERROR");
    case Channel::Fatal: return QStringLiteral("FATAL");
    case Channel::Warning: return QStringLiteral("WARNING");
    case Channel::Info: return QStringLiteral("INFO");
    case Channel::Dev: return QStringLiteral("DEV");
    case Channel::Route: return QStringLiteral("ROUTE");
    case Channel::State: return QStringLiteral("STATE");
    }
    return QStringLiteral("?");
}

void write(Channel channel, const QString &message) {
    std::map<int, Listener> listeners;
    {
        Sink &s = sink();
        QMutexLocker lock(&s.mutex);
        const QByteArray line = (QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1Char(' ')
                                 + channelName(channel) + QLatin1Char(' ') + message + QLatin1Char('\n'))
                                    .toUtf8();
        if (s.console) {
            std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
            std::fflush(stderr);
        }
        openFileLocked(s);
        if (s.file.isOpen()) {
            s.file.write(line);
            s.file.flush();
        }
        listeners = s.listeners;
    }
    for (auto &[id, listener] : listeners)
        listener(channel, message);
}

void error(const QString &m) { write(Channel::Error, m); }
void fatal(const QString &m) { write(Channel::Fatal, m); }
void warning(const QString &m) { write(Channel::Warning, m); }
void info(const QString &m) { write(Channel::Info, m); }
void dev(const QString &m) { write(Channel::Dev, m); }
void route(const QString &m) { write(Channel::Route, m); }
void state(const QString &m) { write(Channel::State, m); }

void setFilePath(const QString &path) {
    Sink &s = sink();
    QMutexLocker lock(&s.mutex);
    if (s.file.isOpen())
        s.file.close();
    s.path = path;
}

QString filePath() {
    Sink &s = sink();
    QMutexLocker lock(&s.mutex);
    return s.path;
}

void setConsoleEnabled(bool enabled) {
    Sink &s = sink();
    QMutexLocker lock(&s.mutex);
    s.console = enabled;
}

int addListener(Listener listener) {
    Sink &s = sink();
    QMutexLocker lock(&s.mutex);
    const int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void removeListener(int id) {
    Sink &s = sink();
    QMutexLocker lock(&s.mutex);
    s.listeners.erase(id);
}

namespace {
void qtMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &msg) {
    switch (type) {
    case QtDebugMsg: dev(msg); break;
    case QtInfoMsg: info(msg); break;
    case QtWarningMsg: warning(msg); break;
    case QtCriticalMsg: error(msg); break;
    case QtFatalMsg: error(msg); break; // Qt aborts after this returns
    }
}
} // namespace

void installQtMessageHandler() { qInstallMessageHandler(qtMessageHandler); }

} // namespace Log

void logUncaughtError(const QString &what) { Log::error(QStringLiteral("Uncaught error: ") + what); }

} // namespace tolvi
