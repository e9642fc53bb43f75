// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/ui/page.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace tolvi {

class ChoicePair;
class PrintHelper;
class RadioRow;
class Spinner;
class TextLabel;
class ToggleSwitch;

// The printer settings: print type, the Bluetooth printer search and
// connection, the thermal printer, page size, the logo on A4, the kitchen
// ticket and automatic printing. Everything shown is PrintHelper's; the
// screen keeps nothing of its own, so leaving and coming back shows the
// choices and the last device list as they are.
class PrinterSettingScreen : public Page {
    Q_OBJECT
public:
    // What the device area shows.
    enum class DeviceLook { Searching, NoDevices, Connecting, List };

    explicit PrinterSettingScreen(PrintHelper &helper, QWidget *parent = nullptr);

    DeviceLook deviceLook() const;
    ChoicePair *printType() const { return m_printType; }
    ChoicePair *pageSize() const { return m_pageSize; }
    ChoicePair *logo() const { return m_logo; }
    ChoicePair *kitchen() const { return m_kitchen; }
    ToggleSwitch *automatic() const { return m_automatic; }
    QPushButton *searchButton() const { return m_search; }
    QStackedWidget *deviceArea() const { return m_devices; }
    QListWidget *deviceList() const { return m_list; }
    RadioRow *viaPrintService() const { return m_viaNone; }
    RadioRow *viaBluetooth() const { return m_viaBluetooth; }
    RadioRow *viaNetwork() const { return m_viaNetwork; }
    RadioRow *viaDevice() const { return m_viaDevice; }
    QLineEdit *networkField() const { return m_network; }
    QLineEdit *deviceField() const { return m_devicePath; }
    TextLabel *networkError() const { return m_networkError; }

    void refresh() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void sync();
    void fillList();
    void storeNetwork();
    void storeDevicePath();

    PrintHelper &m_helper;
    ChoicePair *m_printType;
    ChoicePair *m_pageSize;
    ChoicePair *m_logo;
    ChoicePair *m_kitchen;
    ToggleSwitch *m_automatic;
    TextLabel *m_searchText;
    TextLabel *m_automaticText;
    QPushButton *m_search;
    QStackedWidget *m_devices;
    Spinner *m_searching;
    Spinner *m_connecting;
    TextLabel *m_noDevices;
    QListWidget *m_list;
    RadioRow *m_viaNone;
    RadioRow *m_viaBluetooth;
    RadioRow *m_viaNetwork;
    RadioRow *m_viaDevice;
    TextLabel *m_bluetoothChosen;
    QLineEdit *m_network;
    TextLabel *m_networkError;
    QLineEdit *m_devicePath;
    std::vector<std::pair<QString, QString>> m_listed;
};

} // namespace tolvi
