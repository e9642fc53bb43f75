// SPDX-License-Identifier: Apache-2.0
#include "features/more_items/presentation/pages/printer_setting_screen.h"

#include "core/helpers/app_vars.h"
#include "core/helpers/print_helper.h"
#include "core/shared/widgets/plain_scroll_area.h"
#include "core/shared/widgets/spinner.h"
#include "core/shared/widgets/text_label.h"
#include "core/utils/app_colors.h"
#include "core/utils/async.h"
#include "core/utils/custom_text_style.h"
#include "features/more_items/presentation/widgets/choice_rows.h"
#include "features/more_items/presentation/widgets/items_app_bar.h"
#include "features/more_items/presentation/widgets/switch_item.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tolvi {

namespace {

// Builds the printer settings page as a view over a PrintHelper held by reference, which must
// outlive the page. User actions write to the helper, and sync() copies the helper's state back
// into the widgets, both after the page's own writes and on PrintHelper::changed. deviceLook()
// derives from that state which page of the device area is shown, and fillList() rebuilds the rows
// when the devices differ. refresh() sets the language and size dependent parts and ends with
// sync(), so it needs every widget to exist.
TextLabel *sectionTitle(Tr text, const QString &name, QWidget *parent) {
    auto *label = new TextLabel(
        std::move(text), [] { return CustomTextStyle::kTextStyleF16().withWeight(700); }, parent);
    label->setObjectName(name);
    return label;
}

QString fieldStyle() {
    return QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 8px; padding: 6px 8px; background: white; }"
                          "QLineEdit:focus { border: 2px solid %2; }")
        .arg(AppColors::grey(400).name(), AppColors::accent.name());
}

// One entry of the device list: the name and, under it, "Tap to connect".
QWidget *deviceEntry(const BluetoothDevice &device) {
    // The entry starts without a parent; fillList() hands it to the list through setItemWidget(),
    // which takes ownership.
    auto *entry = new QWidget;
    auto *column = new QVBoxLayout(entry);
    column->setContentsMargins(12, 6, 12, 6);
    column->setSpacing(0);
    auto *name = new TextLabel(
        device.name, [] { return CustomTextStyle::kTextStyleF14().withWeight(600); }, entry);
    name->setObjectName(QStringLiteral("deviceName"));
    auto *hint = new TextLabel(
        &S::printerTapToConnect, [] { return CustomTextStyle::kTextStyleF12().withColor(AppColors::tertiaryDarkGrey); },
        entry);
    hint->setObjectName(QStringLiteral("deviceHint"));
    column->addWidget(name);
    column->addWidget(hint);
    // Mouse events pass through to the list underneath. Without this the entry would cover its
    // row, and a click on the name would not reach the list as itemClicked.
    entry->setAttribute(Qt::WA_TransparentForMouseEvents);
    return entry;
}

} // namespace

PrinterSettingScreen::PrinterSettingScreen(PrintHelper &helper, QWidget *parent) : Page(parent), m_helper(helper) {
    setObjectName(QStringLiteral("printerSettingScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ItemsAppBar(&S::printerTitle, Qt::white, AppColors::text, this));

    QScrollArea *scroll = plainScrollArea(this, QStringLiteral("printerSettingScroll"));
    auto *body = new QWidget;
    auto *list = new QVBoxLayout(body);
    list->setContentsMargins(20, 20, 20, 20);
    list->setSpacing(4);

    // Print type.
    list->addWidget(sectionTitle(&S::printerPrintType, QStringLiteral("printTypeTitle"), body));
    // The bool after the first text is the value that text stands for: A4 goes with
    // isThermalPrint() being false. The page size, logo and kitchen pairs pass true, because their
    // first text is the positive answer.
    m_printType = new ChoicePair(
        &S::printerA4Printing, false, &S::printerThermalPrinting, [this] { return m_helper.isThermalPrint(); },
        [this](bool v) { m_helper.onChangePrinterType(v); }, body);
    m_printType->setObjectName(QStringLiteral("printTypeChoice"));
    list->addWidget(m_printType);

    // The Bluetooth search.
    auto *searchRow = new QHBoxLayout;
    m_searchText = new TextLabel(
        &S::printerSearchPaired, [] { return CustomTextStyle::kTextStyleF14().withColor(AppColors::tertiaryDarkGrey); },
        body);
    m_searchText->setObjectName(QStringLiteral("searchText"));
    m_searchText->setWordWrap(true);
    m_search = new QPushButton(body);
    m_search->setObjectName(QStringLiteral("searchButton"));
    m_search->setFlat(true);
    m_search->setCursor(Qt::PointingHandCursor);
    m_search->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 10px; }"
                                           "QPushButton:focus { border: 2px solid %2; border-radius: 6px; }")
                                .arg(AppColors::accent.name(), AppColors::text.name()));
    // The click only starts the search. Its progress and its devices reach the page through
    // PrintHelper::changed and sync().
    connect(m_search, &QPushButton::clicked, this, [this] { spawn(m_helper.getBluetooth(this)); });
    searchRow->addWidget(m_searchText, 1);
    searchRow->addWidget(m_search);
    list->addLayout(searchRow);

    // The device area: searching, nothing found, connecting, or the list.
    m_devices = new QStackedWidget(body);
    m_devices->setObjectName(QStringLiteral("deviceArea"));
    // Wraps a widget in a page of its own, so that it sits in the middle at its natural size
    // instead of being stretched over the area. The layout gives the widget its parent, which is
    // why the spinners and the text can be made without one.
    auto centred = [this](QWidget *inner) {
        auto *page = new QWidget(m_devices);
        auto *layout = new QVBoxLayout(page);
        layout->addWidget(inner, 0, Qt::AlignCenter);
        m_devices->addWidget(page);
    };
    m_searching = new Spinner(nullptr, 36);
    m_searching->setObjectName(QStringLiteral("searchingIndicator"));
    centred(m_searching);
    m_noDevices = new TextLabel(&S::printerNoDevices,
                                [] { return CustomTextStyle::kTextStyleF14().withColor(AppColors::grey(600)); });
    m_noDevices->setObjectName(QStringLiteral("noDevicesText"));
    m_noDevices->setAlignment(Qt::AlignCenter);
    centred(m_noDevices);
    m_connecting = new Spinner(nullptr, 30);
    m_connecting->setObjectName(QStringLiteral("connectingIndicator"));
    centred(m_connecting);
    m_list = new QListWidget(m_devices);
    m_list->setObjectName(QStringLiteral("deviceList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"
                                         "QListWidget::item { border-bottom: 1px solid %1; }"
                                         "QListWidget::item:selected { background: %2; }")
                              .arg(AppColors::lightGrey.name(), AppColors::pageGrey.name()));
    // Shared by mouse clicks and by activation, which covers the keyboard. A connection starts
    // only while the list is what the area shows, so a signal arriving during a search or another
    // connection does nothing. The address comes from Qt::UserRole, where fillList() puts it.
    const auto connectTo = [this](QListWidgetItem *item) {
        if (item && deviceLook() == DeviceLook::List)
            spawn(m_helper.setConnect(this, item->data(Qt::UserRole).toString()));
    };
    connect(m_list, &QListWidget::itemClicked, this, connectTo);
    connect(m_list, &QListWidget::itemActivated, this, connectTo);
    m_devices->addWidget(m_list);
    list->addWidget(m_devices);

    // The thermal printer the receipts go to.
    list->addWidget(sectionTitle(&S::printerThermalPrinter, QStringLiteral("thermalPrinterTitle"), body));
    m_viaNone = new RadioRow(&S::printerViaPrintService, body);
    m_viaNone->setObjectName(QStringLiteral("viaPrintService"));
    m_viaBluetooth = new RadioRow(&S::printerViaBluetooth, body);
    m_viaBluetooth->setObjectName(QStringLiteral("viaBluetooth"));
    m_bluetoothChosen = new TextLabel(
        QString(), [] { return CustomTextStyle::kTextStyleF12().withColor(AppColors::tertiaryDarkGrey); }, body);
    m_bluetoothChosen->setObjectName(QStringLiteral("bluetoothChosen"));
    m_viaNetwork = new RadioRow(&S::printerViaNetwork, body);
    m_viaNetwork->setObjectName(QStringLiteral("viaNetwork"));
    m_network = new QLineEdit(body);
    m_network->setObjectName(QStringLiteral("networkField"));
    m_network->setStyleSheet(fieldStyle());
    // Host and port read from left to right in Arabic too, so the field does not follow the
    // application's direction. The device path below is treated the same way.
    m_network->setLayoutDirection(Qt::LeftToRight);
    m_networkError = new TextLabel(
        &S::printerNetworkInvalid, [] { return CustomTextStyle::kTextStyleF12().withColor(AppColors::errorRed); },
        body);
    m_networkError->setObjectName(QStringLiteral("networkError"));
    m_networkError->setWordWrap(true);
    m_viaDevice = new RadioRow(&S::printerViaDevice, body);
    m_viaDevice->setObjectName(QStringLiteral("viaDevice"));
    m_devicePath = new QLineEdit(body);
    m_devicePath->setObjectName(QStringLiteral("deviceField"));
    m_devicePath->setStyleSheet(fieldStyle());
    m_devicePath->setLayoutDirection(Qt::LeftToRight);
    for (QWidget *w : {static_cast<QWidget *>(m_viaNone), static_cast<QWidget *>(m_viaBluetooth),
                       static_cast<QWidget *>(m_bluetoothChosen), static_cast<QWidget *>(m_viaNetwork),
                       static_cast<QWidget *>(m_network), static_cast<QWidget *>(m_networkError),
                       static_cast<QWidget *>(m_viaDevice), static_cast<QWidget *>(m_devicePath)})
        list->addWidget(w);
    // Works on a copy of the stored target and changes the transport, plus the address or path
    // that belongs to it. The other values stay, so going from Network to Bluetooth and back keeps
    // the network address. Calling sync() directly puts the rows right without depending on a
    // signal from the helper.
    const auto choose = [this](ThermalTransport transport) {
        ThermalPrinterTarget target = m_helper.thermalPrinter();
        target.transport = transport;
        if (transport == ThermalTransport::Network)
            target.networkAddress = m_network->text().trimmed();
        if (transport == ThermalTransport::DeviceFile)
            target.devicePath = m_devicePath->text().trimmed();
        m_helper.setThermalPrinter(target);
        sync();
    };
    // The rows listen to clicked and not to toggled: setChecked() in sync() emits toggled but
    // never clicked, so showing the state cannot be taken for a new choice and start a loop.
    connect(m_viaNone, &QAbstractButton::clicked, this, [choose] { choose(ThermalTransport::None); });
    connect(m_viaBluetooth, &QAbstractButton::clicked, this, [choose] { choose(ThermalTransport::Bluetooth); });
    connect(m_viaNetwork, &QAbstractButton::clicked, this, [choose] { choose(ThermalTransport::Network); });
    connect(m_viaDevice, &QAbstractButton::clicked, this, [choose] { choose(ThermalTransport::DeviceFile); });
    // Qt emits editingFinished on Return and when the field loses focus, so an address is stored
    // as a whole and not at each keystroke.
    connect(m_network, &QLineEdit::editingFinished, this, [this] { storeNetwork(); });
    // An old error disappears as soon as the user types; the next sync() decides again whether to
    // show it. textEdited is not emitted by setText(), so filling the field in sync() does not
    // hide the error.
    connect(m_network, &QLineEdit::textEdited, this, [this] { m_networkError->setVisible(false); });
    connect(m_devicePath, &QLineEdit::editingFinished, this, [this] { storeDevicePath(); });

    // Page size.
    list->addWidget(sectionTitle(&S::printerPageSize, QStringLiteral("pageSizeTitle"), body));
    m_pageSize = new ChoicePair(
        &S::printer58mm, true, &S::printer82mm, [this] { return m_helper.isMm58(); },
        [this](bool v) { m_helper.onChangePageSize(v); }, body);
    m_pageSize->setObjectName(QStringLiteral("pageSizeChoice"));
    list->addWidget(m_pageSize);

    // The logo on A4.
    list->addWidget(sectionTitle(&S::printerA4Section, QStringLiteral("a4Title"), body));
    m_logo = new ChoicePair(
        &S::printerWithLogo, true, &S::printerWithoutLogo, [this] { return m_helper.isWithImage(); },
        [this](bool v) { m_helper.onChangePrintA4(v); }, body);
    m_logo->setObjectName(QStringLiteral("logoChoice"));
    list->addWidget(m_logo);

    // The kitchen ticket: in force at once for the next receipt screen.
    list->addWidget(sectionTitle(&S::printerKitchenSection, QStringLiteral("kitchenTitle"), body));
    m_kitchen = new ChoicePair(
        &S::printerWithKitchen, true, &S::printerWithoutKitchen, [this] { return m_helper.printKitchenInvoice(); },
        [this](bool v) {
            m_helper.onChangePrintKitchenInvoice(v);
            // The choice lives in two places, the helper and AppVars, and both have to be set
            // together. The pair on this page reads the helper's value.
            AppVars::printKitchenInvoice = v;
        },
        body);
    m_kitchen->setObjectName(QStringLiteral("kitchenChoice"));
    list->addWidget(m_kitchen);

    // Automatic printing.
    auto *automaticRow = new QHBoxLayout;
    m_automaticText = new TextLabel(
        &S::printerAutomatically, [] { return CustomTextStyle::kTextStyleF14(); }, body);
    m_automaticText->setObjectName(QStringLiteral("automaticText"));
    m_automaticText->setWordWrap(true);
    m_automatic = new ToggleSwitch(body);
    m_automatic->setObjectName(QStringLiteral("automaticSwitch"));
    // clicked carries the state after the press, so `on` is the new value. As with the radio rows,
    // setChecked() in sync() does not come back here.
    connect(m_automatic, &QAbstractButton::clicked, this, [this](bool on) {
        m_helper.onSetPrintAutomatically(on);
        sync();
    });
    automaticRow->addWidget(m_automaticText, 1);
    automaticRow->addWidget(m_automatic);
    list->addSpacing(8);
    list->addLayout(automaticRow);
    // Takes up spare height at the bottom, so the rows stay together at the top in a tall window.
    list->addStretch(1);

    // The scroll area takes ownership of `body`, which was made without a parent. Qt requires the
    // layout of the widget to be set before this call.
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    // With `this` as the context object, the connection ends when the page is destroyed, even
    // though the helper lives on.
    connect(&m_helper, &PrintHelper::changed, this, [this] { sync(); });
    refresh();
}

// The order of the tests sets the priority. A search hides devices found earlier: with three items
// and a search running the result is Searching. An empty list comes before connecting, so
// Connecting is returned only when there is at least one item.
PrinterSettingScreen::DeviceLook PrinterSettingScreen::deviceLook() const {
    if (m_helper.isLoadingSearchDorDevice())
        return DeviceLook::Searching;
    if (m_helper.items().empty())
        return DeviceLook::NoDevices;
    if (m_helper.isLoadingConnect())
        return DeviceLook::Connecting;
    return DeviceLook::List;
}

// sync() runs on every change of the helper, so the rows are rebuilt only when the names,
// addresses or their order differ from what was last listed. Otherwise the selection and scroll
// position would be lost when, for example, only the page size changed. `m_listed` starts empty,
// which matches the empty list widget.
void PrinterSettingScreen::fillList() {
    std::vector<std::pair<QString, QString>> now;
    for (const BluetoothDevice &d : m_helper.items())
        now.emplace_back(d.name, d.address);
    if (now == m_listed)
        return;
    m_listed = now;
    m_list->clear();
    for (const BluetoothDevice &d : m_helper.items()) {
        auto *item = new QListWidgetItem(m_list);
        // The address identifies the device when a row is chosen. The item gets no text of its
        // own, since the entry widget draws the name, so the name is given separately for screen
        // readers.
        item->setData(Qt::UserRole, d.address);
        item->setData(Qt::AccessibleTextRole, d.name);
        item->setToolTip(d.address);
        QWidget *entry = deviceEntry(d);
        // The item does not take its height from the widget placed on it, so without this hint the
        // two lines of the entry could be cut off.
        item->setSizeHint(entry->sizeHint());
        m_list->setItemWidget(item, entry);
    }
}

// Copies state one way, from the helper to the widgets, and writes nothing back, so it can be
// called at any time after construction.
void PrinterSettingScreen::sync() {
    for (ChoicePair *pair : {m_printType, m_pageSize, m_logo, m_kitchen})
        pair->refresh();
    m_automatic->setChecked(m_helper.isPrintAutomatically());
    fillList();
    m_devices->setCurrentIndex(int(deviceLook()));

    const ThermalPrinterTarget &target = m_helper.thermalPrinter();
    m_viaNone->setChecked(target.transport == ThermalTransport::None);
    m_viaBluetooth->setChecked(target.transport == ThermalTransport::Bluetooth);
    m_viaNetwork->setChecked(target.transport == ThermalTransport::Network);
    m_viaDevice->setChecked(target.transport == ThermalTransport::DeviceFile);
    // Without an address the text says that no printer is chosen. With one, the name goes in front
    // if it is known: name P1 and address A give "P1 · A", and an empty name gives just A.
    m_bluetoothChosen->setTr(
        target.bluetoothAddress.isEmpty()
            ? Tr(&S::printerBluetoothNone)
            : Tr((target.bluetoothName.isEmpty() ? QString() : target.bluetoothName + QStringLiteral(" · ")) +
                 target.bluetoothAddress));
    // A field being edited is left alone. Otherwise a change in the helper, such as a search
    // ending, would replace half-typed text with the stored value.
    if (!m_network->hasFocus())
        m_network->setText(target.networkAddress);
    if (!m_devicePath->hasFocus())
        m_devicePath->setText(target.devicePath);
    // Judges the stored address, not the text in the field, and only while the network transport
    // is chosen, so an unusable address causes no error when printing goes another way.
    m_networkError->setVisible(target.transport == ThermalTransport::Network &&
                               !ThermalPrinterTarget::parseHostPort(target.networkAddress));
}

// Storing an address also selects the network transport, so typing one is enough without choosing
// the row first. The text is stored even if it does not parse; sync() then shows the error.
void PrinterSettingScreen::storeNetwork() {
    ThermalPrinterTarget target = m_helper.thermalPrinter();
    target.networkAddress = m_network->text().trimmed();
    target.transport = ThermalTransport::Network;
    m_helper.setThermalPrinter(target);
    sync();
}

// Counterpart of storeNetwork() for the device path: it also selects its transport, but the path
// is not checked here.
void PrinterSettingScreen::storeDevicePath() {
    ThermalPrinterTarget target = m_helper.thermalPrinter();
    target.devicePath = m_devicePath->text().trimmed();
    target.transport = ThermalTransport::DeviceFile;
    m_helper.setThermalPrinter(target);
    sync();
}

// Buttons, placeholders and accessible names hold plain strings, so they are set again here in the
// current language. The size limits are worked out from the window as it is now.
void PrinterSettingScreen::refresh() {
    m_search->setText(currentS().printerSearch());
    applyTextStyle(m_search, CustomTextStyle::kTextStyleF14().withWeight(700).withColor(AppColors::accent));
    m_search->setAccessibleName(currentS().printerSearch());
    m_automatic->setAccessibleName(currentS().printerAutomatically());
    m_network->setPlaceholderText(currentS().printerNetworkHint());
    m_network->setAccessibleName(currentS().printerViaNetwork());
    m_devicePath->setPlaceholderText(currentS().printerDeviceHint());
    m_devicePath->setAccessibleName(currentS().printerViaDevice());
    m_list->setAccessibleName(currentS().printerSearchPaired());
    const QWidget *w = window();
    const int windowWidth = w ? w->width() : width();
    const int windowHeight = w ? w->height() : height();
    // At most half the window's width on a phone.
    const int textLimit = AppVars::isMobile ? windowWidth / 2 : QWIDGETSIZE_MAX;
    m_searchText->setMaximumWidth(textLimit);
    m_automaticText->setMaximumWidth(textLimit);
    // Half the window's height, but at least 120: a height of 800 gives 400, while 200 gives 120
    // instead of 100. The height is fixed, so the sections below do not jump when the area changes
    // its page.
    m_devices->setFixedHeight(std::max(120, windowHeight / 2));
    sync();
}

// Repeats the height rule of refresh(), and the two must stay equal. The width limits of the texts
// are not touched here; they change only in refresh().
void PrinterSettingScreen::resizeEvent(QResizeEvent *event) {
    Page::resizeEvent(event);
    const QWidget *w = window();
    m_devices->setFixedHeight(std::max(120, (w ? w->height() : height()) / 2));
}

} // namespace tolvi
