// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/helpers/bluetooth/bluetooth_printer_link.h"

#include <QDBusConnection>

#include <functional>
#include <optional>

namespace tolvi {

// The Bluetooth printer link on Linux, through BlueZ on the system bus:
//   - permission: BlueZ does not refuse this program (a D-Bus policy that
//     denies access reads as "no permission"; no bus or no BlueZ at all is
//     left to the switched-on check);
//   - switched on: an adapter is present and powered (QBluetoothLocalDevice);
//   - paired devices: BlueZ's object tree (GetManagedObjects on org.bluez),
//     every org.bluez.Device1 whose Paired property is true, listed by name
//     and then by address;
//   - connect: the printer answers on its serial port profile (RFCOMM). The
//     connection is closed again at once: many of these printers take one
//     connection at a time, and each print job opens its own.
class BluezPrinterLink : public BluetoothPrinterLink {
public:
    // How long a connection attempt may take before it counts as failed.
    static constexpr int connectTimeoutMs = 15000;

    // Tries a connection to the printer at a MAC address; true when it
    // answered.
    using Connector = std::function<QCoro::Task<bool>(QString address)>;

    // On the system bus, opened at the first question (not at start-up).
    explicit BluezPrinterLink(Connector connector = {});
    BluezPrinterLink(QDBusConnection bus, Connector connector);
    ~BluezPrinterLink() override;

    QCoro::Task<bool> isPermissionGranted() override;
    QCoro::Task<bool> isOn() override;
    QCoro::Task<std::vector<BluetoothDevice>> pairedDevices() override;
    QCoro::Task<bool> connectTo(QString address) override;

    // The connector used when none is given: an RFCOMM socket to the serial
    // port profile, closed once connected.
    static QCoro::Task<bool> probeRfcomm(QString address);

private:
    QDBusConnection bus() const;

    std::optional<QDBusConnection> m_bus;
    Connector m_connector;
};

} // namespace tolvi
