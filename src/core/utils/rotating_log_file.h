// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace tolvi::Log {

// The log file on disk, written by the logging thread alone.
//
// Lines are queued whole (append) and go to disk together (flush). Before a
// line would take the file past its size limit, the file is switched: it
// becomes "<name>.1", an older "<name>.1" becomes "<name>.2" and so on, the
// oldest beyond the number of files kept is removed, and a new file is
// started. Reading the kept files from the highest number down to the file
// itself gives every kept line once, in the order written. A line longer
// than the limit gets a file of its own; no line is ever split. Every file
// is the owner's alone (0600), the rotated ones as well.
//
// A write that fails (a full disk) is taken back: the file is cut to where
// it was, so it never holds part of a line, and its lines are dropped and
// counted. It never blocks or retries. The first write that succeeds after
// drops starts with one line saying how many lines were dropped and when
// (made by the notice maker), and standard error hears of both moments.
class RotatingLogFile {
public:
    static constexpr qint64 kDefaultMaxBytes = 10 * 1024 * 1024;
    static constexpr int kDefaultFilesKept = 5;

    struct Drops {
        qsizetype lines = 0;
        qint64 firstMs = 0; // since the epoch
        qint64 lastMs = 0;
        int error = 0; // errno of the first failed write
    };
    // Makes the line (ending with '\n') that reports drops in the file.
    using NoticeMaker = std::function<QByteArray(const Drops &)>;

    RotatingLogFile() = default;
    ~RotatingLogFile();
    RotatingLogFile(const RotatingLogFile &) = delete;
    RotatingLogFile &operator=(const RotatingLogFile &) = delete;

    // Writes what is queued to the current file, then uses `path` (empty:
    // no file; lines appended are then thrown away).
    void setPath(const QString &path);
    const QString &path() const { return m_path; }
    // A limit below one line still keeps one line per file; at least one
    // file is kept.
    void setLimits(qint64 maxBytes, int filesKept);
    qint64 maxBytes() const { return m_maxBytes; }
    int filesKept() const { return m_filesKept; }
    void setNoticeMaker(NoticeMaker maker) { m_notice = std::move(maker); }

    // Queues one line (ending with '\n'); when it would not fit in the
    // current file, what is queued is written first and the file switched.
    void append(const QByteArray &line);
    // Writes what is queued; false when it could not (its lines dropped).
    bool flush();
    // Lines dropped and not yet reported in the file.
    const Drops &unreported() const { return m_drops; }

    // "<path>.<n>": the n-th newest rotated file (1 = the newest).
    static QString rotatedPath(const QString &path, int n);

private:
    bool openFile();
    void closeFile();
    void rotate();
    bool writeOut(const QByteArray &bytes);
    void noteDropped(qsizetype lines, int error);

    QString m_path;
    qint64 m_maxBytes = kDefaultMaxBytes;
    int m_filesKept = kDefaultFilesKept;
    NoticeMaker m_notice;
    int m_fd = -1;
    qint64 m_size = 0; // bytes in the open file
    QByteArray m_queued;
    qsizetype m_queuedLines = 0;
    Drops m_drops;
};

} // namespace tolvi::Log
