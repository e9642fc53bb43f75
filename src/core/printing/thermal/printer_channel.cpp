// SPDX-License-Identifier: Apache-2.0
#include "core/printing/thermal/printer_channel.h"

#include "core/helpers/print_helper.h"

#include <QAbstractSocket>
#include <QCoroSignal>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QTcpSocket>

namespace tolvi {

using namespace std::chrono_literals;

// Carries print data to a printer over a socket, another byte stream or a device file, using
// coroutines that suspend while they wait. Apart from the Bluetooth opener, waits go through
// waitUntil(), which sleeps until poked() is emitted or time runs out and then tests its condition
// again. Device signals emit poked() for data and progress, or call markLost(), which records the
// loss and then pokes. open() must succeed before writeAll(): stream channels get their device
// only there, through adopt().
PrinterChannel::~PrinterChannel() = default;

// For channels without a way back: answers at once, without using the time-out.
QCoro::Task<std::optional<quint8>> PrinterChannel::readByte(std::chrono::milliseconds) {
    co_return std::nullopt;
}

// The condition is tested before the loss, so a result that arrived just before the connection
// ended still counts. One deadline covers the whole wait, however often poked() wakes it.
QCoro::Task<bool> PrinterChannel::waitUntil(std::function<bool()> done, std::chrono::milliseconds timeout) {
    const QDeadlineTimer deadline(timeout);
    while (!done()) {
        if (m_lost)
            co_return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline.remainingTimeAsDuration());
        if (left <= 0ms)
            co_return false;
        co_await qCoro(this, &PrinterChannel::poked, left);
    }
    co_return true;
}

// Closing a device can report the loss through several signals; the first reason is kept, and each
// call still wakes the waits.
void PrinterChannel::markLost(const QString &why) {
    if (!m_lost) {
        m_lost = true;
        if (m_error.isEmpty())
            m_error = why;
    }
    Q_EMIT poked();
}

// --- streams ---------------------------------------------------------------

StreamChannel::~StreamChannel() {
    // The device is destroyed after this body and may emit signals while closing, which must no
    // longer reach the channel.
    if (m_device)
        m_device->disconnect(this);
}

void StreamChannel::adopt(std::unique_ptr<QIODevice> device) {
    m_device = std::move(device);
    QIODevice *d = m_device.get();
    connect(d, &QIODevice::readyRead, this, &PrinterChannel::poked);
    connect(d, &QIODevice::bytesWritten, this, &PrinterChannel::poked);
    connect(d, &QIODevice::readChannelFinished, this,
            [this] { markLost(QStringLiteral("the connection was closed")); });
    connect(d, &QIODevice::aboutToClose, this, [this] { markLost(QStringLiteral("the connection was closed")); });
    if (auto *socket = qobject_cast<QAbstractSocket *>(d)) {
        connect(socket, &QAbstractSocket::connected, this, &PrinterChannel::poked);
        connect(socket, &QAbstractSocket::errorOccurred, this,
                [this, socket](QAbstractSocket::SocketError) { markLost(socket->errorString()); });
        connect(socket, &QAbstractSocket::disconnected, this,
                [this] { markLost(QStringLiteral("the connection was closed")); });
    }
    // A device that is already closed would send no closing signal, so its loss is recorded here.
    if (!d->isOpen())
        markLost(QStringLiteral("the connection is not open"));
}

QCoro::Task<bool> StreamChannel::writeAll(QByteArray bytes, std::chrono::milliseconds stall) {
    QIODevice *d = m_device.get();
    if (!d || lost())
        co_return false;
    if (d->write(bytes) != bytes.size()) {
        markLost(d->errorString());
        co_return false;
    }
    // Wait until the device has handed everything on, as long as it keeps
    // making progress.
    while (d->bytesToWrite() > 0) {
        const qint64 before = d->bytesToWrite();
        // Each round starts a fresh `stall`, which therefore limits the time without progress and
        // not the whole transfer.
        const bool moved = co_await waitUntil([d, before] { return d->bytesToWrite() < before; }, stall);
        if (!moved) {
            // After a loss the reason from markLost() stays; only a stall needs its own text.
            if (!lost())
                setError(QStringLiteral("no data went out for %1 ms").arg(stall.count()));
            co_return false;
        }
    }
    // An empty buffer alone is no proof of success, since the connection may have been lost while
    // it emptied.
    co_return !lost();
}

QCoro::Task<std::optional<quint8>> StreamChannel::readByte(std::chrono::milliseconds timeout) {
    QIODevice *d = m_device.get();
    if (!d)
        co_return std::nullopt;
    const bool ready = co_await waitUntil([d] { return d->bytesAvailable() > 0; }, timeout);
    if (!ready)
        co_return std::nullopt;
    char c = 0;
    if (d->read(&c, 1) != 1)
        co_return std::nullopt;
    co_return quint8(c);
}

void StreamChannel::close() {
    if (!m_device)
        return;
    // Disconnected first, so that closing on purpose is not recorded as a loss.
    m_device->disconnect(this);
    if (auto *socket = qobject_cast<QAbstractSocket *>(m_device.get()))
        socket->abort();
    else
        m_device->close();
}

// --- network ---------------------------------------------------------------

TcpChannel::TcpChannel(QString address) : m_address(std::move(address)) {}

QCoro::Task<bool> TcpChannel::open(std::chrono::milliseconds timeout) {
    const std::optional<ThermalPrinterTarget::HostPort> hp = ThermalPrinterTarget::parseHostPort(m_address);
    if (!hp) {
        setError(QStringLiteral("\"%1\" is not a host:port address").arg(m_address));
        co_return false;
    }
    auto socket = std::make_unique<QTcpSocket>();
    QTcpSocket *s = socket.get();
    // Connecting comes before adopt(), which would mark a socket that is not yet open as lost.
    socket->connectToHost(hp->host, hp->port);
    adopt(std::move(socket));
    const bool connected = co_await waitUntil([s] { return s->state() == QAbstractSocket::ConnectedState; }, timeout);
    if (!connected) {
        // A refused or broken connection has already left its reason; an empty text means the time
        // ran out.
        if (errorString().isEmpty())
            setError(QStringLiteral("no connection within %1 ms").arg(timeout.count()));
        co_return false;
    }
    // Small commands, such as a 3-byte status request, go out without being held back to be merged
    // with later data.
    s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    co_return true;
}

// --- Bluetooth -------------------------------------------------------------

BluetoothChannel::BluetoothChannel(QString address, BluetoothOpener opener)
    : m_address(std::move(address)), m_opener(std::move(opener)) {}

QCoro::Task<bool> BluetoothChannel::open(std::chrono::milliseconds timeout) {
    // An empty opener falls back to the RFCOMM socket.
    OpenedDevice opened = co_await (m_opener ? m_opener : BluetoothOpener(openRfcommSocket))(m_address, timeout);
    if (!opened.device) {
        setError(opened.error.isEmpty() ? QStringLiteral("no connection") : opened.error);
        co_return false;
    }
    adopt(std::move(opened.device));
    // adopt() marks the channel lost, with a reason, if the opener returned a closed device.
    co_return !lost();
}

// --- device file -----------------------------------------------------------

DeviceFileChannel::DeviceFileChannel(QString path) : m_path(std::move(path)) {}

DeviceFileChannel::~DeviceFileChannel() {
    close();
}

QCoro::Task<bool> DeviceFileChannel::open(std::chrono::milliseconds) {
    if (const QString why = m_device.open(m_path); !why.isEmpty()) {
        setError(why);
        co_return false;
    }
    if (const qintptr handle = m_device.writeWatchHandle(); handle >= 0) {
        m_writable = std::make_unique<QSocketNotifier>(handle, QSocketNotifier::Write);
        // Off until writeAll() waits: a descriptor with room would otherwise fire over and over.
        m_writable->setEnabled(false);
        connect(m_writable.get(), &QSocketNotifier::activated, this, [this] {
            m_writable->setEnabled(false);
            m_canWrite = true;
            Q_EMIT poked();
        });
    }
    co_return true;
}

QCoro::Task<bool> DeviceFileChannel::writeAll(QByteArray bytes, std::chrono::milliseconds stall) {
    if (!m_device.isOpen())
        co_return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        // Resumes after the bytes already taken. If 4096 of 10000 go out and the device is not
        // full, the next try starts at offset 4096 without a wait.
        const DeviceFile::Written written = m_device.write(bytes.constData() + done, bytes.size() - done);
        if (!written.error.isEmpty()) {
            markLost(written.error);
            co_return false;
        }
        done += written.count;
        if (!written.full)
            continue;
        // The device is full: wait until it takes more, but not forever.
        bool ok = false;
        if (m_writable) {
            // Cleared before the notifier is enabled, or an earlier wake-up would end this wait at
            // once.
            m_canWrite = false;
            m_writable->setEnabled(true);
            ok = co_await waitUntil([this] { return m_canWrite; }, stall);
            // After a time-out the notifier is still enabled and has to be turned off here.
            m_writable->setEnabled(false);
        }
        // Without a notifier there is nothing to wait for, so a full device fails at once.
        if (!ok) {
            setError(QStringLiteral("%1 took no data for %2 ms").arg(m_path).arg(stall.count()));
            co_return false;
        }
    }
    co_return true;
}

void DeviceFileChannel::close() {
    // The notifier watches the descriptor and must go before it is closed.
    m_writable.reset();
    m_device.close();
}

} // namespace tolvi
