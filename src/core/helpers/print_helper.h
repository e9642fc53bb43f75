// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/helpers/bluetooth/bluetooth_printer_link.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace tolvi {

// How the thermal printer is reached.
enum class ThermalTransport {
    None,       // no thermal printer: receipts go to the system's print service
    Bluetooth,  // the Bluetooth printer chosen (and connected) in the device list
    Network,    // a network printer, "host:port" (9100 when no port is given)
    DeviceFile, // a local device file, e.g. a USB line printer at /dev/usb/lp0
};

// The thermal printer the receipts go to. Each transport keeps its own
// address, so switching back and forth does not lose what was typed.
struct ThermalPrinterTarget {
    static constexpr quint16 defaultPort = 9100;

    ThermalTransport transport = ThermalTransport::None;
    QString bluetoothAddress; // MAC address of the chosen Bluetooth printer
    QString bluetoothName;    // its name, for showing
    QString networkAddress;   // as typed: "host" or "host:port"; "[v6]:port" for IPv6
    QString devicePath;       // e.g. /dev/usb/lp0

    bool operator==(const ThermalPrinterTarget &) const = default;

    struct HostPort {
        QString host;
        quint16 port = defaultPort;
        bool operator==(const HostPort &) const = default;
    };
    // "host", "host:port", "[v6]" or "[v6]:port"; none when it is not one of
    // these (empty host, port outside 1..65535, junk after the port).
    static std::optional<HostPort> parseHostPort(const QString &text);

    // True when the chosen transport has a usable address.
    bool isUsable() const;
};

// The printer choices and the Bluetooth device search, for the whole run.
// Every choice is written to the preferences the moment it changes and read
// back by load() at start-up, so what the settings screen shows is what is in
// force. The process-wide instance is ProcessWide<PrintHelper>.
class PrintHelper : public QObject {
    Q_OBJECT
public:
    explicit PrintHelper(std::shared_ptr<BluetoothPrinterLink> link, QObject *parent = nullptr);
    ~PrintHelper() override;

    // Reads the stored choices (absent or unreadable ones keep their start
    // values: thermal, 58 mm, with logo, with kitchen ticket, not automatic,
    // no thermal printer).
    void load();

    // The choices.
    bool isThermalPrint() const { return m_isThermalPrint; }
    bool isMm58() const { return m_isMm58; }
    bool isWithImage() const { return m_isWithImage; }
    bool printKitchenInvoice() const { return m_printKitchenInvoice; }
    bool isPrintAutomatically() const { return m_isPrintAutomatically; }
    const ThermalPrinterTarget &thermalPrinter() const { return m_thermalPrinter; }
    // The raster width the page size asks for: 384 dots at 58 mm, 576 at 80 mm
    // (the "82 mm" choice).
    int rasterWidthDots() const { return m_isMm58 ? 384 : 576; }

    // The Bluetooth search and connection.
    bool isLoadingSearchDorDevice() const { return m_isLoadingSearchDorDevice; }
    bool isLoadingConnect() const { return m_isLoadingConnect; }
    const std::vector<BluetoothDevice> &items() const { return m_items; }
    // The address connected in this run; empty before the first connection.
    const QString &connectedAddress() const { return m_connectedAddress; }
    BluetoothPrinterLink &link() const { return *m_link; }

    // Each sets the member and writes the flag under its key.
    void onChangePrinterType(bool value);
    void onChangePageSize(bool value);
    void onChangePrintA4(bool value);
    void onChangePrintKitchenInvoice(bool value);
    void onSetPrintAutomatically(bool value);
    // Sets and stores the thermal printer.
    void setThermalPrinter(const ThermalPrinterTarget &target);

    // Searches for paired devices; messages go to the screen `context` while
    // it is still shown.
    QCoro::Task<> getBluetooth(QPointer<QObject> context);
    // Connects to the device with that address; on success it becomes the
    // Bluetooth thermal printer.
    QCoro::Task<> setConnect(QPointer<QObject> context, QString address);
    void setLoading(bool value = false);

Q_SIGNALS:
    // Any member changed (the device list included).
    void changed();

private:
    void setBool(bool &member, const char *key, bool value);

    std::shared_ptr<BluetoothPrinterLink> m_link;
    bool m_isThermalPrint = true;
    bool m_isMm58 = true;
    bool m_isWithImage = true;
    bool m_printKitchenInvoice = true;
    bool m_isPrintAutomatically = false;
    bool m_isLoadingSearchDorDevice = false;
    bool m_isLoadingConnect = false;
    std::vector<BluetoothDevice> m_items;
    QString m_connectedAddress;
    ThermalPrinterTarget m_thermalPrinter;
};

} // namespace tolvi
