// SPDX-License-Identifier: Apache-2.0
#include "core/helpers/bluetooth/bluez_printer_link.h"

#include "core/utils/logger.h"

#include <QBluetoothAddress>
#include <QBluetoothLocalDevice>
#include <QBluetoothSocket>
#include <QBluetoothUuid>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QMap>
#include <QTimer>
#include <QVariantMap>

#include <algorithm>

using BluezInterfaces = QMap<QString, QVariantMap>;
using BluezObjects = QMap<QDBusObjectPath, BluezInterfaces>;
// The macro needs the aliases: it would take the comma inside a written-out QMap type as the end
// of its argument.
Q_DECLARE_METATYPE(BluezInterfaces)
Q_DECLARE_METATYPE(BluezObjects)

namespace tolvi {

namespace {

const QString bluezService = QStringLiteral("org.bluez");
const QString deviceInterface = QStringLiteral("org.bluez.Device1");

void registerTypes() {
    // The static's initialiser runs once per process, however many calls are made. QtDBus can turn
    // the reply into these nested maps only after both types are registered.
    static const bool done = [] {
        qDBusRegisterMetaType<BluezInterfaces>();
        qDBusRegisterMetaType<BluezObjects>();
        return true;
    }();
    Q_UNUSED(done);
}

bool isAccessDenied(const QDBusError &error) {
    return error.type() == QDBusError::AccessDenied;
}

// BlueZ's whole object tree, asked without blocking the interface thread.
QCoro::Task<QDBusPendingReply<BluezObjects>> managedObjects(QDBusConnection bus) {
    registerTypes();
    const QDBusMessage call = QDBusMessage::createMethodCall(bluezService, QStringLiteral("/"),
                                                             QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                                             QStringLiteral("GetManagedObjects"));
    // The watcher lives in the coroutine's frame and so survives the suspension below. A failed
    // call finishes it as well, and the error travels to the caller inside the returned reply.
    QDBusPendingCallWatcher watcher(bus.asyncCall(call));
    if (!watcher.isFinished())
        co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    co_return QDBusPendingReply<BluezObjects>(watcher);
}

} // namespace

// An empty connector falls back to the RFCOMM probe, so connectTo() can call m_connector without
// checking it.
BluezPrinterLink::BluezPrinterLink(Connector connector)
    : m_connector(connector ? std::move(connector) : Connector(&BluezPrinterLink::probeRfcomm)) {}

BluezPrinterLink::BluezPrinterLink(QDBusConnection bus, Connector connector) : BluezPrinterLink(std::move(connector)) {
    m_bus = std::move(bus);
}

QDBusConnection BluezPrinterLink::bus() const {
    // Without a bus of its own the link asks Qt for the shared system bus, which is opened at the
    // first such call.
    return m_bus ? *m_bus : QDBusConnection::systemBus();
}

BluezPrinterLink::~BluezPrinterLink() = default;

QCoro::Task<bool> BluezPrinterLink::isPermissionGranted() {
    const QDBusConnection connection = bus();
    if (!connection.isConnected()) {
        // Nothing to ask: the switched-on check finds no adapter.
        Log::warning(QStringLiteral("bluetooth: no system bus: ") + connection.lastError().message());
        co_return true;
    }
    const auto reply = co_await managedObjects(connection);
    if (reply.isError() && isAccessDenied(reply.error())) {
        Log::warning(QStringLiteral("bluetooth: BlueZ refuses access: ") + reply.error().message());
        co_return false;
    }
    // No BlueZ at all is not a permission matter: the switched-on check
    // answers it ("Enable Bluetooth").
    co_return true;
}

QCoro::Task<bool> BluezPrinterLink::isOn() {
    const QList<QBluetoothHostInfo> adapters = QBluetoothLocalDevice::allDevices();
    if (adapters.isEmpty())
        co_return false;
    for (const QBluetoothHostInfo &adapter : adapters) {
        QBluetoothLocalDevice device(adapter.address());
        // Any mode other than powered off counts as on, and one such adapter is enough. isValid()
        // skips an adapter that can no longer be opened, for example one unplugged since the
        // listing.
        if (device.isValid() && device.hostMode() != QBluetoothLocalDevice::HostPoweredOff)
            co_return true;
    }
    co_return false;
}

QCoro::Task<std::vector<BluetoothDevice>> BluezPrinterLink::pairedDevices() {
    const auto reply = co_await managedObjects(bus());
    if (reply.isError())
        throw BluetoothLinkError("BlueZ object tree: " + reply.error().message().toStdString());
    std::vector<BluetoothDevice> devices;
    // Kept in a local because the iterators and the properties reference in the loop point into
    // it.
    const BluezObjects objects = reply.value();
    for (auto object = objects.cbegin(); object != objects.cend(); ++object) {
        const auto device = object.value().constFind(deviceInterface);
        // The tree also holds objects that are not devices, such as the adapters; they lack this
        // interface.
        if (device == object.value().cend())
            continue;
        const QVariantMap &properties = device.value();
        // A missing property reads as an invalid variant, which becomes false here and an empty
        // string for the address below, so incomplete entries are left out instead of failing the
        // list.
        if (!properties.value(QStringLiteral("Paired")).toBool())
            continue;
        const QString address = properties.value(QStringLiteral("Address")).toString();
        if (address.isEmpty())
            continue;
        // Falls from the alias to the name to the address, so a listed device always has a name to
        // show.
        QString name = properties.value(QStringLiteral("Alias")).toString();
        if (name.isEmpty())
            name = properties.value(QStringLiteral("Name")).toString();
        if (name.isEmpty())
            name = address;
        devices.push_back({name, address});
    }
    std::stable_sort(devices.begin(), devices.end(), [](const BluetoothDevice &a, const BluetoothDevice &b) {
        // Case is folded first, so "Kitchen" and "kitchen" compare as equal and the address
        // decides: 00:11:22:33:44:55 comes before 00:11:22:33:44:66.
        const int byName = QString::localeAwareCompare(a.name.toCaseFolded(), b.name.toCaseFolded());
        return byName != 0 ? byName < 0 : a.address < b.address;
    });
    co_return devices;
}

QCoro::Task<bool> BluezPrinterLink::connectTo(QString address) {
    // Text that is not a MAC address parses to a null address; it is answered here without
    // starting a connection attempt.
    if (QBluetoothAddress(address).isNull())
        co_return false;
    co_return co_await m_connector(address);
}

QCoro::Task<bool> BluezPrinterLink::probeRfcomm(QString address) {
    QBluetoothSocket socket(QBluetoothServiceInfo::RfcommProtocol);
    // Declared after the socket and used as the context of both handlers, so it is destroyed first
    // and disconnects them before the socket is torn down.
    QTimer deadline;
    deadline.setSingleShot(true);
    bool connected = false;
    bool ended = false;
    // Whichever comes first ends the wait: connected, an error, or the
    // deadline (an outcome restarts the timer to fire at once).
    QObject::connect(&socket, &QBluetoothSocket::connected, &deadline, [&] {
        connected = true;
        ended = true;
        // Restarting replaces the remaining time: a printer that answers after 2000 ms ends the
        // wait then, not at 15000 ms.
        deadline.start(0);
    });
    QObject::connect(&socket, &QBluetoothSocket::errorOccurred, &deadline, [&](QBluetoothSocket::SocketError) {
        Log::warning(QStringLiteral("bluetooth: connection to ") + address + QStringLiteral(" failed: ") +
                     socket.errorString());
        ended = true;
        deadline.start(0);
    });
    // Started before the connection attempt, so that an error reported from within
    // connectToService() can still shorten it; the other way round, this call would put the full
    // time back.
    deadline.start(connectTimeoutMs);
    socket.connectToService(QBluetoothAddress(address), QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::SerialPort));
    // An attempt that ended already needs no wait. When the deadline passes first, neither handler
    // has run and connected is still false.
    if (!ended)
        co_await deadline; // QCoro's timer wait: no private signal argument handed over
    socket.abort();
    co_return connected;
}

} // namespace tolvi
