// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/utils/logger.h"
#include "core/utils/rotating_log_file.h"

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace tolvi::Log {

// The one queue every log line goes through and the thread that empties it:
// it makes the texts handed over as functions, stamps each line with the time
// it was handed over, writes it to the console and the file, and passes it to
// the listeners, in the order the lines came in. Changes of the file or the
// console travel through the same queue, so each line goes where the setting
// of its moment said.
//
// When the process ends (std::atexit) the thread writes what is left and
// stops; a line handed over after that is written on the caller's thread.
//
// The file is a RotatingLogFile: switched for a new one at its size limit,
// a few old ones kept. On a full disk its lines are dropped (the console and
// the listeners still get them) and the file says so once it can be written
// again; the callers never wait for the disk.
class LogWriter {
public:
    static LogWriter &instance();

    void post(Channel channel, QString text);
    void post(Channel channel, TextMaker makeText);
    void flush();

    void setFilePath(const QString &path);
    QString filePath() const;
    void setRotation(qint64 maxBytes, int filesKept);
    void setConsoleEnabled(bool enabled);

    int addListener(Listener listener);
    void removeListener(int id);

    // Writes what is queued and stops the thread.
    void shutdown();

private:
    struct Entry {
        enum class Kind : std::uint8_t { Line, FilePath, Rotation, Console };
        Kind kind = Kind::Line;
        Channel channel = Channel::Info;
        bool console = false;
        qint64 maxBytes = 0; // Rotation
        int filesKept = 0;
        qint64 msecs = 0;
        std::uint64_t seq = 0;
        QString text; // the message, or the new file path
        TextMaker makeText;
    };
    struct ListenerSlot {
        std::uint64_t after = 0; // lines up to this one were handed over before the listener came
        Listener listener;
    };

    LogWriter() = default;
    void enqueue(Entry entry);
    void run();
    void process(Entry &entry);
    void writeLine(const Entry &entry, const QString &message);

    // The queue.
    mutable std::mutex m_queueMutex;
    std::condition_variable m_wake;
    std::condition_variable m_written;
    std::deque<Entry> m_queue;
    std::uint64_t m_lastPosted = 0;
    std::uint64_t m_lastWritten = 0;
    bool m_stopping = false;
    bool m_stopped = false;
    std::thread m_thread;
    std::thread::id m_threadId;
    QString m_pathSet; // the last path handed over

    // The outputs; used by the logging thread, or by a caller once stopped.
    std::mutex m_outputMutex;
    RotatingLogFile m_file;
    bool m_console = true;

    // The listeners; held while one is called.
    std::mutex m_listenerMutex;
    std::map<int, ListenerSlot> m_listeners;
    int m_nextListenerId = 1;
};

} // namespace tolvi::Log
