// SPDX-License-Identifier: Apache-2.0
#include "app/gallery/printer_shots.h"

#include "app/gallery/gallery.h"
#include "app/my_app.h"
#include "core/helpers/print_helper.h"
#include "features/more_items/presentation/pages/printer_setting_screen.h"

#include <QCoroSignal>

#include <memory>
#include <vector>

namespace tolvi {

namespace {

// A wait that never ends (its object is never freed).
QCoro::Task<> never() {
    static QObject *const neverRenamed = new QObject;
    co_await qCoro(neverRenamed, &QObject::objectNameChanged);
}

// Answers with three paired printers; the search or the connection can be
// left running for the picture.
class GalleryLink final : public BluetoothPrinterLink {
public:
    bool holdSearch = false;
    bool holdConnect = false;
    std::vector<BluetoothDevice> devices{{QStringLiteral("Kitchen printer 80mm"), QStringLiteral("11:22:33:44:55:66")},
                                         {QStringLiteral("طابعة الكاشير"), QStringLiteral("66:55:44:33:22:11")},
                                         {QStringLiteral("XP-P323B"), QStringLiteral("DC:0D:30:12:34:56")}};

    QCoro::Task<bool> isPermissionGranted() override { co_return true; }
    QCoro::Task<bool> isOn() override { co_return true; }
    QCoro::Task<std::vector<BluetoothDevice>> pairedDevices() override {
        if (holdSearch)
            co_await never();
        co_return std::vector<BluetoothDevice>(devices); // a copy: the link keeps its list
    }
    QCoro::Task<bool> connectTo(QString) override {
        if (holdConnect)
            co_await never();
        co_return true;
    }
};

enum class Look { List, Searching, NoDevices, Connecting };

// The helpers of the shots stay for the gallery's run: a search or a
// connection drawn while running never ends.
PrintHelper &helperFor(Look look) {
    static std::vector<std::unique_ptr<PrintHelper>> kept;
    auto link = std::make_shared<GalleryLink>();
    if (look == Look::NoDevices)
        link->devices.clear();
    kept.push_back(std::make_unique<PrintHelper>(link));
    PrintHelper &helper = *kept.back();
    ThermalPrinterTarget target;
    target.transport = ThermalTransport::Network;
    target.networkAddress = QStringLiteral("192.168.1.50:9100");
    helper.setThermalPrinter(target);
    if (look == Look::Searching)
        link->holdSearch = true;
    static std::vector<QCoro::Task<>> running;
    running.push_back(helper.getBluetooth(nullptr));
    if (look == Look::Connecting) {
        link->holdConnect = true;
        const QString address = link->devices.front().address;
        running.push_back(helper.setConnect(nullptr, address));
    }
    return helper;
}

GalleryScene sceneFor(Look look) {
    return rootWithPage([look](MyApp &) { return std::make_unique<PrinterSettingScreen>(helperFor(look)); });
}

} // namespace

void registerPrinterGalleryShots() {
    Gallery::add({QStringLiteral("printer-settings"), [] { return sceneFor(Look::List); }});
    Gallery::add({QStringLiteral("printer-settings-searching"), [] { return sceneFor(Look::Searching); }});
    Gallery::add({QStringLiteral("printer-settings-no-devices"), [] { return sceneFor(Look::NoDevices); }});
    Gallery::add({QStringLiteral("printer-settings-connecting"), [] { return sceneFor(Look::Connecting); }});
}

} // namespace tolvi
