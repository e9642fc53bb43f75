// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QCoroTask>
#include <QString>

#include <stdexcept>
#include <vector>

namespace tolvi {

// A paired Bluetooth device as the link reports it.
struct BluetoothDevice {
    QString name;    // the alias the cashier knows it by (the address when it has none)
    QString address; // MAC address, "AA:BB:CC:DD:EE:FF"
    bool operator==(const BluetoothDevice &) const = default;
};

// The link fails for a reason other than "no": the Bluetooth service cannot be
// reached or answered something unreadable.
class BluetoothLinkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the printer settings need from the platform's Bluetooth: the
// permission and switched-on checks, the paired devices and a connection to a
// printer by its address. The program uses BlueZ (BluezPrinterLink); tests put
// a fake in its place.
class BluetoothPrinterLink {
public:
    virtual ~BluetoothPrinterLink() = default;
    // Whether this program may use Bluetooth at all.
    virtual QCoro::Task<bool> isPermissionGranted() = 0;
    // Whether an adapter is there and switched on.
    virtual QCoro::Task<bool> isOn() = 0;
    // The paired devices, in the order they are to be listed. Throws
    // BluetoothLinkError when the service cannot be asked.
    virtual QCoro::Task<std::vector<BluetoothDevice>> pairedDevices() = 0;
    // Connects to the printer with that address; true once connected.
    virtual QCoro::Task<bool> connectTo(QString address) = 0;
};

} // namespace tolvi
