// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/utils/log_categories.h"

#include <QString>

#include <functional>

namespace tolvi {

// The program's logs. Every line goes to the console (stderr) and to a file
// in the application's data folder, in the order the lines were handed over.
//
//   program log:   error (uncaught errors), fatal (failures caught around
//                  backend calls; unlike qFatal it never stops the
//                  program), warning, info          category tolvi.program
//   developer log: unlevelled progress lines        category tolvi.developer
//   route log:     one line per navigation change   category tolvi.route
//   state log:     creation, changes and closing of every state holder
//                                                   category tolvi.state
// The HTTP and store lines are program or developer lines written under the
// categories tolvi.http and tolvi.store. Each category can be switched off
// (see log_categories.h); a line of a switched-off category costs nothing
// beyond the check.
//
// The caller only hands a line over: one logging thread puts the time stamp
// (taken when the line was handed over) in front, writes it out and passes
// it to the listeners. A line whose text is expensive to make (a state with
// thousands of records) is handed over as a function that makes it there.
// flush() waits until everything handed over so far is written; the program
// flushes when it ends (normally or on a fatal error), and tests flush before
// they read.
//
// Secrets (passwords, tokens, credential-store values) never go through here.
namespace Log {

enum class Channel { Error, Fatal, Warning, Info, Dev, Route, State };

// In the category of their channel.
void error(const QString &message);
void fatal(const QString &message);
void warning(const QString &message);
void info(const QString &message);
void dev(const QString &message);
void route(const QString &message);
void state(const QString &message);

// In another category (tolvi.http, tolvi.store).
void error(const QLoggingCategory &category, const QString &message);
void fatal(const QLoggingCategory &category, const QString &message);
void warning(const QLoggingCategory &category, const QString &message);
void info(const QLoggingCategory &category, const QString &message);
void dev(const QLoggingCategory &category, const QString &message);

void write(Channel channel, const QString &message);
void write(Channel channel, const QLoggingCategory &category, const QString &message);

// Makes the line's text on the logging thread. `makeText` may only read what
// it owns or shares without anyone changing it (copies, shared pointers to
// values that never change); it is not called when the category is off.
using TextMaker = std::function<QString()>;
void writeLater(Channel channel, const QLoggingCategory &category, TextMaker makeText);

// The category a channel's lines go to when none is given, and whether a
// line of that channel in that category would be written now.
const QLoggingCategory &categoryOf(Channel channel);
bool isEnabled(Channel channel, const QLoggingCategory &category);

QString channelName(Channel channel);

// Waits until every line handed over before the call has been written out and
// passed to the listeners. Returns at once on the logging thread itself.
void flush();

// Where the log file goes; empty disables the file. Lines handed over before
// the call still go to the previous file. Normally set by the start-up from
// the application's data folder.
void setFilePath(const QString &path);
QString filePath();
// The file is switched for a new one before it would grow past `maxBytes`;
// `filesKept` files are kept: "tolvi.log" and the older "tolvi.log.1" (the
// newest) up to "tolvi.log.<filesKept - 1>". 10 MB and 5 unless set. On a
// full disk the file's lines are dropped, never waited for, and the file
// says how many once it can be written again.
void setRotation(qint64 maxBytes, int filesKept);
void setConsoleEnabled(bool enabled);

// Every line handed over after addListener also goes to the listener (tests
// read the log through it). Listeners are called on the logging thread, one
// line at a time, in order; removeListener waits for a call under way.
// Returns an id for removeListener.
using Listener = std::function<void(Channel, const QString &)>;
int addListener(Listener listener);
void removeListener(int id);

// Routes Qt's own messages (qDebug, qWarning, qCritical, qFatal) into the log.
// A qFatal line is written out before Qt stops the program.
void installQtMessageHandler();

} // namespace Log

// Logs an error that nobody caught, at error level, and waits until it is
// written (the program may be about to end). The program keeps running.
void logUncaughtError(const QString &what);

} // namespace tolvi
