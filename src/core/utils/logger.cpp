// SPDX-License-Identifier: Apache-2.0
#include "core/utils/logger.h"

#include "core/utils/log_writer.h"

namespace tolvi {
namespace Log {

// Puts free functions in front of the single LogWriter. The per-level functions pick a channel and
// go through write, which looks up the category when none is given, asks isEnabled and only then
// posts the line. writeLater makes the same check but posts a function in place of the text. Qt's
// messages and the settings calls skip the check and go straight to the writer.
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
    // Reached only by a value outside the enum, such as a cast integer. Without a default label,
    // compilers that check enum switches can report a channel left out above.
    return QStringLiteral("?");
}

const QLoggingCategory &categoryOf(Channel channel) {
    switch (channel) {
    case Channel::Dev: return lcDeveloper();
    case Channel::Route: return lcRoute();
    case Channel::State: return lcState();
    // Error, Fatal, Warning and Info share this category, and a channel added without its own case
    // would join them.
    default: return lcProgram();
    }
}

// Maps channels onto Qt's levels: in a category with info off and warnings on, Dev, Route and
// State lines stop while Warning lines still pass.
bool isEnabled(Channel channel, const QLoggingCategory &category) {
    switch (channel) {
    case Channel::Error:
    case Channel::Fatal: return category.isCriticalEnabled();
    case Channel::Warning: return category.isWarningEnabled();
    case Channel::Info:
    case Channel::Dev:
    case Channel::Route:
    case Channel::State: return category.isInfoEnabled();
    }
    return true;
}

// The category only decides whether the line is posted. The writer receives the channel alone, so
// an error posts the same way from whichever category it came.
void write(Channel channel, const QLoggingCategory &category, const QString &message) {
    if (isEnabled(channel, category))
        LogWriter::instance().post(channel, message);
}

void write(Channel channel, const QString &message) {
    write(channel, categoryOf(channel), message);
}

void writeLater(Channel channel, const QLoggingCategory &category, TextMaker makeText) {
    if (isEnabled(channel, category))
        LogWriter::instance().post(channel, std::move(makeText));
}

void error(const QString &m) {
    write(Channel::Error, m);
}
void fatal(const QString &m) {
    write(Channel::Fatal, m);
}
void warning(const QString &m) {
    write(Channel::Warning, m);
}
void info(const QString &m) {
    write(Channel::Info, m);
}
void dev(const QString &m) {
    write(Channel::Dev, m);
}
void route(const QString &m) {
    write(Channel::Route, m);
}
void state(const QString &m) {
    write(Channel::State, m);
}

void error(const QLoggingCategory &c, const QString &m) {
    write(Channel::Error, c, m);
}
void fatal(const QLoggingCategory &c, const QString &m) {
    write(Channel::Fatal, c, m);
}
void warning(const QLoggingCategory &c, const QString &m) {
    write(Channel::Warning, c, m);
}
void info(const QLoggingCategory &c, const QString &m) {
    write(Channel::Info, c, m);
}
void dev(const QLoggingCategory &c, const QString &m) {
    write(Channel::Dev, c, m);
}

void flush() {
    LogWriter::instance().flush();
}

void setFilePath(const QString &path) {
    LogWriter::instance().setFilePath(path);
}

void setRotation(qint64 maxBytes, int filesKept) {
    LogWriter::instance().setRotation(maxBytes, filesKept);
}

QString filePath() {
    return LogWriter::instance().filePath();
}
void setConsoleEnabled(bool enabled) {
    LogWriter::instance().setConsoleEnabled(enabled);
}

int addListener(Listener listener) {
    return LogWriter::instance().addListener(std::move(listener));
}
void removeListener(int id) {
    LogWriter::instance().removeListener(id);
}

namespace {
// Qt has already filtered its messages by their own categories.
void qtMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &msg) {
    switch (type) {
    case QtDebugMsg: LogWriter::instance().post(Channel::Dev, msg); break;
    case QtInfoMsg: LogWriter::instance().post(Channel::Info, msg); break;
    case QtWarningMsg: LogWriter::instance().post(Channel::Warning, msg); break;
    case QtCriticalMsg: LogWriter::instance().post(Channel::Error, msg); break;
    case QtFatalMsg: // Qt aborts after this returns
        LogWriter::instance().post(Channel::Error, msg);
        // post only queues the line, so without this wait the abort could come before it is
        // written.
        LogWriter::instance().flush();
        break;
    }
}
} // namespace

void installQtMessageHandler() {
    qInstallMessageHandler(qtMessageHandler);
}

} // namespace Log

void logUncaughtError(const QString &what) {
    // This line still depends on the critical level of the program category; with that off, only
    // the flush happens.
    Log::error(QStringLiteral("Uncaught error: ") + what);
    Log::flush();
}

} // namespace tolvi
