// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/printing/thermal/device_file.h"

#include <QByteArray>
#include <QCoroTask>
#include <QIODevice>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QSocketNotifier;

namespace tolvi {

// One connection to a receipt printer for one job. Every wait has a limit,
// and a connection that goes away ends every wait at once.
class PrinterChannel : public QObject {
    Q_OBJECT
public:
    ~PrinterChannel() override;

    // Connects; false with errorString() when it cannot within the limit.
    virtual QCoro::Task<bool> open(std::chrono::milliseconds timeout) = 0;
    // Hands every byte to the printer; false when the connection is lost or
    // no byte goes out for `stall`.
    virtual QCoro::Task<bool> writeAll(QByteArray bytes, std::chrono::milliseconds stall) = 0;
    // Whether the printer can answer status requests on this connection.
    virtual bool canReadStatus() const = 0;
    // The next byte the printer sends; nothing on time-out or loss.
    virtual QCoro::Task<std::optional<quint8>> readByte(std::chrono::milliseconds timeout);
    virtual void close() = 0;

    bool lost() const { return m_lost; }
    QString errorString() const { return m_error; }

Q_SIGNALS:
    // Something happened that a wait may be waiting for.
    void poked();

protected:
    // Waits until done() holds; false on time-out, or when the connection was
    // lost and done() still does not hold.
    QCoro::Task<bool> waitUntil(std::function<bool()> done, std::chrono::milliseconds timeout);
    void markLost(const QString &why);
    void setError(const QString &error) { m_error = error; }

private:
    bool m_lost = false;
    QString m_error;
};

// A channel over a byte stream (a TCP socket, a Bluetooth RFCOMM socket, or
// any other QIODevice). The device is owned by the channel.
class StreamChannel : public PrinterChannel {
    Q_OBJECT
public:
    StreamChannel() = default;
    ~StreamChannel() override;

    QCoro::Task<bool> writeAll(QByteArray bytes, std::chrono::milliseconds stall) override;
    bool canReadStatus() const override { return true; }
    QCoro::Task<std::optional<quint8>> readByte(std::chrono::milliseconds timeout) override;
    void close() override;

protected:
    // Takes the device and watches it for data, progress and loss.
    void adopt(std::unique_ptr<QIODevice> device);
    QIODevice *device() const { return m_device.get(); }

private:
    std::unique_ptr<QIODevice> m_device;
};

// A network printer: "host:port" (port 9100 when left out; "[v6]:port" for
// IPv6 addresses), read as the printer settings read it.
class TcpChannel final : public StreamChannel {
    Q_OBJECT
public:
    explicit TcpChannel(QString address);
    QCoro::Task<bool> open(std::chrono::milliseconds timeout) override;

private:
    QString m_address;
};

// An opened stream device, or why there is none.
struct OpenedDevice {
    std::unique_ptr<QIODevice> device;
    QString error;
};

// Opens a stream to a Bluetooth printer by its MAC address. The program uses
// an RFCOMM socket on the serial port profile (openRfcommSocket); tests put
// any other stream in its place.
using BluetoothOpener = std::function<QCoro::Task<OpenedDevice>(QString address, std::chrono::milliseconds timeout)>;

QCoro::Task<OpenedDevice> openRfcommSocket(QString address, std::chrono::milliseconds timeout);

class BluetoothChannel final : public StreamChannel {
    Q_OBJECT
public:
    BluetoothChannel(QString address, BluetoothOpener opener);
    QCoro::Task<bool> open(std::chrono::milliseconds timeout) override;

private:
    QString m_address;
    BluetoothOpener m_opener;
};

// A printer behind a local device file (a USB line printer such as
// /dev/usb/lp0). The file is opened without blocking and written as fast as
// the device takes it, so a printer that stops taking data ends in a time-out
// instead of a frozen screen. Line printer files have no reliable way back,
// so no status is asked.
class DeviceFileChannel final : public PrinterChannel {
    Q_OBJECT
public:
    explicit DeviceFileChannel(QString path);
    ~DeviceFileChannel() override;

    QCoro::Task<bool> open(std::chrono::milliseconds timeout) override;
    QCoro::Task<bool> writeAll(QByteArray bytes, std::chrono::milliseconds stall) override;
    bool canReadStatus() const override { return false; }
    void close() override;

private:
    QString m_path;
    DeviceFile m_device;
    bool m_canWrite = false;
    std::unique_ptr<QSocketNotifier> m_writable;
};

} // namespace tolvi
