// SPDX-License-Identifier: Apache-2.0
#include "core/utils/log_writer.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>

namespace tolvi::Log {

namespace {
// "2024-01-10T08:30:00.250", local time, as Qt::ISODateWithMs writes it; made
// with the C library so that it still works while the process ends and Qt's
// own global data may already be gone.
QByteArray timeStamp(qint64 msecs) {
    const std::time_t secs = std::time_t(msecs / 1000);
    std::tm local{};
    localtime_r(&secs, &local);
    char text[32];
    const int n =
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", local.tm_year + 1900, local.tm_mon + 1,
                      local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, int(msecs % 1000));
    return QByteArray(text, n);
}
} // namespace

LogWriter &LogWriter::instance() {
    // Never destroyed: lines handed over while the process ends (closing
    // state holders in static objects) still find it, and write themselves.
    static LogWriter *writer = [] {
        auto *w = new LogWriter;
        w->m_file.setNoticeMaker([](const RotatingLogFile::Drops &drops) {
            QByteArray line = timeStamp(QDateTime::currentMSecsSinceEpoch());
            line += ' ';
            line += channelName(Channel::Warning).toLatin1();
            line += " log: " + QByteArray::number(qint64(drops.lines)) + " lines could not be written from " +
                    timeStamp(drops.firstMs) + " to " + timeStamp(drops.lastMs) + " (" + std::strerror(drops.error) +
                    ")\n";
            return line;
        });
        // The normal end: when the application object goes, while every
        // part of Qt the thread uses is still there. std::atexit for a
        // process without one.
        qAddPostRoutine([] { instance().shutdown(); });
        std::atexit([] { instance().shutdown(); });
        return w;
    }();
    return *writer;
}

void LogWriter::post(Channel channel, QString text) {
    Entry e;
    e.channel = channel;
    e.msecs = QDateTime::currentMSecsSinceEpoch();
    e.text = std::move(text);
    enqueue(std::move(e));
}

void LogWriter::post(Channel channel, TextMaker makeText) {
    Entry e;
    e.channel = channel;
    e.msecs = QDateTime::currentMSecsSinceEpoch();
    e.makeText = std::move(makeText);
    enqueue(std::move(e));
}

void LogWriter::post(std::vector<Batch::Line> lines) {
    Entry e;
    e.kind = Entry::Kind::Lines;
    e.msecs = QDateTime::currentMSecsSinceEpoch();
    e.lines = std::move(lines);
    enqueue(std::move(e));
}

void LogWriter::setFilePath(const QString &path) {
    Entry e;
    e.kind = Entry::Kind::FilePath;
    e.text = path;
    {
        std::lock_guard lock(m_queueMutex);
        m_pathSet = path;
    }
    enqueue(std::move(e));
}

void LogWriter::setRotation(qint64 maxBytes, int filesKept) {
    Entry e;
    e.kind = Entry::Kind::Rotation;
    e.maxBytes = maxBytes;
    e.filesKept = filesKept;
    enqueue(std::move(e));
}

QString LogWriter::filePath() const {
    std::lock_guard lock(m_queueMutex);
    return m_pathSet;
}

void LogWriter::setConsoleEnabled(bool enabled) {
    Entry e;
    e.kind = Entry::Kind::Console;
    e.console = enabled;
    enqueue(std::move(e));
}

int LogWriter::addListener(Listener listener) {
    std::uint64_t after = 0;
    {
        std::lock_guard lock(m_queueMutex);
        after = m_lastPosted;
    }
    std::lock_guard lock(m_listenerMutex);
    const int id = m_nextListenerId++;
    m_listeners.emplace(id, ListenerSlot{after, std::move(listener)});
    return id;
}

void LogWriter::removeListener(int id) {
    std::lock_guard lock(m_listenerMutex);
    m_listeners.erase(id);
}

void LogWriter::enqueue(Entry entry) {
    std::unique_lock lock(m_queueMutex);
    entry.seq = ++m_lastPosted;
    if (m_stopped) {
        lock.unlock();
        std::lock_guard out(m_outputMutex);
        process(entry);
        m_file.flush();
        return;
    }
    // The thread takes the whole queue each time it wakes: it needs waking
    // only for the first entry of a queue it has emptied (waking it costs the
    // caller a system call, thousands of times over for a long list).
    const bool wasEmpty = m_queue.empty();
    m_queue.push_back(std::move(entry));
    if (!m_thread.joinable()) {
        m_thread = std::thread([this] { run(); });
        m_threadId = m_thread.get_id();
    }
    lock.unlock();
    if (wasEmpty)
        m_wake.notify_one();
}

void LogWriter::flush() {
    std::unique_lock lock(m_queueMutex);
    if (!m_thread.joinable() || std::this_thread::get_id() == m_threadId)
        return;
    const std::uint64_t target = m_lastPosted;
    m_written.wait(lock, [&] { return m_lastWritten >= target || m_stopped; });
}

void LogWriter::shutdown() {
    {
        std::lock_guard lock(m_queueMutex);
        if (m_stopping)
            return;
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable() && std::this_thread::get_id() != m_threadId)
        m_thread.join();
    // Lines that came in while the thread was leaving.
    std::deque<Entry> rest;
    {
        std::lock_guard lock(m_queueMutex);
        m_stopped = true;
        rest.swap(m_queue);
    }
    {
        std::lock_guard out(m_outputMutex);
        for (Entry &e : rest)
            process(e);
        m_file.flush();
    }
    m_written.notify_all();
}

void LogWriter::run() {
    std::deque<Entry> batch;
    for (;;) {
        {
            std::unique_lock lock(m_queueMutex);
            m_wake.wait(lock, [this] { return !m_queue.empty() || m_stopping; });
            if (m_queue.empty())
                return;
            batch.swap(m_queue);
        }
        const std::uint64_t last = batch.back().seq;
        {
            std::lock_guard out(m_outputMutex);
            for (Entry &e : batch)
                process(e);
            m_file.flush();
        }
        batch.clear(); // the states the texts were made from go here, not on the caller's thread
        {
            std::lock_guard lock(m_queueMutex);
            m_lastWritten = last;
        }
        m_written.notify_all();
    }
}

void LogWriter::process(Entry &e) {
    switch (e.kind) {
    case Entry::Kind::FilePath: m_file.setPath(e.text); return;
    case Entry::Kind::Rotation: m_file.setLimits(e.maxBytes, e.filesKept); return;
    case Entry::Kind::Console: m_console = e.console; return;
    case Entry::Kind::Line: emitLine(e, e.channel, e.text, e.makeText); return;
    case Entry::Kind::Lines:
        for (Batch::Line &line : e.lines)
            emitLine(e, line.channel, line.text, line.makeText);
        return;
    }
}

void LogWriter::emitLine(const Entry &e, Channel channel, QString &text, TextMaker &makeText) {
    QString message;
    if (makeText) {
        try {
            message = makeText();
        } catch (const std::exception &ex) {
            message = QStringLiteral("(the line's text could not be made: %1)").arg(QString::fromUtf8(ex.what()));
        } catch (...) {
            message = QStringLiteral("(the line's text could not be made)");
        }
        makeText = nullptr;
    } else {
        message = std::move(text);
    }
    writeLine(e, channel, message);
    std::lock_guard lock(m_listenerMutex);
    for (auto &[id, slot] : m_listeners)
        if (e.seq > slot.after)
            slot.listener(channel, message);
}

void LogWriter::writeLine(const Entry &e, Channel channel, const QString &message) {
    QByteArray line = timeStamp(e.msecs);
    line += ' ';
    line += channelName(channel).toLatin1();
    line += ' ';
    line += message.toUtf8();
    line += '\n';
    if (m_console) {
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        std::fflush(stderr);
    }
    m_file.append(line);
}

} // namespace tolvi::Log
