// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/helpers/bluetooth/bluetooth_printer_link.h"
#include "core/utils/notifier.h"

#include <QCoroSignal>
#include <QObject>
#include <QStringList>

namespace tolvi::test {

// Opens the waits of FakeBluetoothLink when the test says so.
class LinkGate : public QObject {
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

// A Bluetooth link whose answers the test sets; the search and the
// connection can be held until the gate opens, so a test sees the screen
// while they run.
class FakeBluetoothLink : public BluetoothPrinterLink {
public:
    bool permission = true;
    bool on = true;
    std::vector<BluetoothDevice> devices;
    bool searchFails = false;
    bool connects = true;
    bool connectFails = false;
    bool holdSearch = false;
    bool holdConnect = false;
    LinkGate gate;
    QStringList connected; // addresses asked to connect, in order

    QCoro::Task<bool> isPermissionGranted() override { co_return permission; }
    QCoro::Task<bool> isOn() override { co_return on; }
    QCoro::Task<std::vector<BluetoothDevice>> pairedDevices() override {
        if (holdSearch)
            co_await qCoro(&gate, &LinkGate::opened);
        if (searchFails)
            throw BluetoothLinkError("the Bluetooth service went away");
        co_return std::vector<BluetoothDevice>(devices); // a copy: the link keeps its list
    }
    QCoro::Task<bool> connectTo(QString address) override {
        connected << address;
        if (holdConnect)
            co_await qCoro(&gate, &LinkGate::opened);
        if (connectFails)
            throw BluetoothLinkError("socket error");
        co_return connects;
    }
};

// Keeps every notification shown while it is in place.
class RecordingNotifier : public Notifier {
public:
    struct Shown {
        NotificationKind kind;
        QString title;
        QString message;
    };
    QList<Shown> shown;
    void show(NotificationKind kind, const QString &title, const QString &message, const QColor &) override {
        shown.append({kind, title, message});
    }
    QStringList messages() const {
        QStringList out;
        for (const Shown &s : shown)
            out << s.message;
        return out;
    }
};

} // namespace tolvi::test
