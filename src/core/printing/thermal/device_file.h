// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <memory>

class QFile;

namespace tolvi {

// A printer's device file (a USB or serial printer, e.g. /dev/usb/lp0),
// opened for writing only. On POSIX systems the file is opened
// non-blocking, so a printer that takes nothing more is waited for (with a
// time-out) instead of freezing the program, and a reader that went away
// answers an error instead of a signal; elsewhere it goes through QFile with
// ordinary blocking writes.
class DeviceFile {
public:
    DeviceFile();
    ~DeviceFile();
    DeviceFile(const DeviceFile &) = delete;
    DeviceFile &operator=(const DeviceFile &) = delete;

    // Empty when opened; otherwise why not, naming the path.
    QString open(const QString &path);
    bool isOpen() const;

    struct Written {
        qint64 count = 0;  // bytes taken
        bool full = false; // nothing taken now: wait until writable()
        QString error;     // the device failed (naming the path)
    };
    Written write(const char *data, qint64 size);

    // A handle to watch with QSocketNotifier for "writable again", or -1
    // where writes block instead (then `full` never comes).
    qintptr writeWatchHandle() const;

    void close();

private:
    QString m_path;
    int m_fd = -1;
    std::unique_ptr<QFile> m_file;
};

} // namespace tolvi
