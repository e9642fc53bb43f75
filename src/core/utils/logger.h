#pragma once

#include <QString>

#include <functional>

namespace tolvi {

// The program's logs. One process-wide sink writes every line to the console
// (stderr) and to a file in the application's data folder.
//
//   program log: error (uncaught errors), fatal (failures caught around backend
//                calls; unlike qFatal it never stops the program), warning,
//                info
//   developer log: unlevelled progress lines
//   route log:     one line per navigation change
//   state log:     creation, changes and closing of every state holder
//
// Secrets (passwords, tokens, credential-store values) never go through here.
namespace Log {

enum class Channel { Error, Fatal, Warning, Info, Dev, Route, State };

void error(const QString &message);
void fatal(const QString &message);
void warning(const QString &message);
void info(const QString &message);
void dev(const QString &message);
void route(const QString &message);
void state(const QString &message);

void write(Channel channel, const QString &message);
QString channelName(Channel channel);

// Where the log file goes; empty disables the file. Set before the first line,
// normally by the start-up from the application's data folder.
void setFilePath(const QString &path);
QString filePath();
void setConsoleEnabled(bool enabled);

// Every line also goes to the listener when one is set (tests read the log
// through it). Returns an id for removeListener.
using Listener = std::function<void(Channel, const QString &)>;
int addListener(Listener listener);
void removeListener(int id);

// Routes Qt's own messages (qDebug, qWarning, qCritical, qFatal) into the log.
void installQtMessageHandler();

} // namespace Log

// Logs an error that nobody caught, at error level. The program keeps running.
void logUncaughtError(const QString &what);

} // namespace tolvi
