// SPDX-License-Identifier: Apache-2.0
#include "core/printing/thermal/printer_channel.h"

#include <QBluetoothAddress>
#include <QBluetoothServiceInfo>
#include <QBluetoothSocket>
#include <QBluetoothUuid>
#include <QCoroSignal>
#include <QDeadlineTimer>

namespace tolvi {

using namespace std::chrono_literals;

// The serial port profile of a paired printer, reached over RFCOMM.
QCoro::Task<OpenedDevice> openRfcommSocket(QString address, std::chrono::milliseconds timeout) {
    // Text that does not parse as a MAC address gives a null QBluetoothAddress, so a bad setting
    // is answered here before any socket exists.
    const QBluetoothAddress mac(address);
    if (mac.isNull())
        co_return OpenedDevice{nullptr, QStringLiteral("\"%1\" is not a Bluetooth address").arg(address)};
    auto socket = std::make_unique<QBluetoothSocket>(QBluetoothServiceInfo::RfcommProtocol);
    QBluetoothSocket *s = socket.get();
    QString failure;
    QObject::connect(s, &QBluetoothSocket::errorOccurred, s,
                     [s, &failure](QBluetoothSocket::SocketError) { failure = s->errorString(); });
    // A dropped link closes the device, which every wait of the channel sees.
    QObject::connect(s, &QBluetoothSocket::disconnected, s, [s] { s->close(); });
    // Returns at once and connects in the background, so both handlers above are attached before
    // it.
    s->connectToService(mac, QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::SerialPort));
    // One deadline covers the whole attempt: with 3000 ms and a state change after 1200 ms, the
    // next wait gets 1800 ms rather than a fresh 3000.
    const QDeadlineTimer deadline(timeout);
    while (s->state() != QBluetoothSocket::SocketState::ConnectedState && failure.isEmpty()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline.remainingTimeAsDuration());
        if (left <= 0ms)
            break;
        // Either signal wakes the loop; the state decides.
        co_await qCoro(s, &QBluetoothSocket::stateChanged, left);
    }
    // The handler writes to `failure`, a local of this coroutine, while the socket may live on
    // with the caller; it must be detached before returning.
    QObject::disconnect(s, &QBluetoothSocket::errorOccurred, s, nullptr);
    if (s->state() != QBluetoothSocket::SocketState::ConnectedState) {
        // An empty text here means the loop ended on the deadline, with no error reported by the
        // socket.
        if (failure.isEmpty())
            failure = QStringLiteral("no connection within %1 ms").arg(timeout.count());
        s->abort();
        co_return OpenedDevice{nullptr, failure};
    }
    // Ownership passes to the caller; the disconnected handler stays attached and goes on closing
    // the device on a lost link.
    co_return OpenedDevice{std::move(socket), QString()};
}

} // namespace tolvi
