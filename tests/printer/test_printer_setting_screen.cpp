// SPDX-License-Identifier: Apache-2.0
// The printer settings screen over PrintHelper with a fake Bluetooth link:
// the device area's four looks, the radio pairs and the switch writing their
// keys, the kitchen choice in force on the next receipt screen, the choices
// shown again after a restart, and the thermal printer's address fields.

#include "core/helpers/app_vars.h"
#include "core/helpers/print_helper.h"
#include "core/shared/widgets/text_label.h"
#include "core/utils/app_locale.h"
#include "core/utils/process_wide.h"
#include "fake_bluetooth_link.h"
#include "features/invoice_details/presentation/pages/offline_invoice_details_view.h"
#include "features/invoice_details/presentation/widgets/receipt_widgets.h"
#include "features/more_items/presentation/pages/printer_setting_screen.h"
#include "features/more_items/presentation/widgets/choice_rows.h"
#include "features/more_items/presentation/widgets/switch_item.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "support/offline_sale.h"
#include "support/test_support.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;
using Look = PrinterSettingScreen::DeviceLook;

namespace {

// The searches and connections below go through a fake link, so the addresses serve as keys for
// comparison and nothing is contacted.
const BluetoothDevice printerA{QStringLiteral("Kitchen printer"), QStringLiteral("11:22:33:44:55:66")};
// A right-to-left name, so the list is checked with text outside ASCII as well.
const BluetoothDevice printerB{QStringLiteral("طابعة الكاشير"), QStringLiteral("AA:BB:CC:DD:EE:FF")};

// Builds a new invoice on each call and hands it out as pointer to const, so two receipt screens
// in one test share no data.
std::shared_ptr<const OfflineInvoiceEntity> sale() {
    auto invoice = std::make_shared<OfflineInvoiceEntity>();
    invoice->products = {offlineLine(QStringLiteral("Coffee"), 5.5, 1)};
    invoice->paymentMethod = QStringLiteral("Cash");
    invoice->date = QStringLiteral("05-03-2024");
    return invoice;
}

// Which of the area's pages is on show, read from the widgets themselves.
Look shownLook(PrinterSettingScreen &screen) {
    // The search for the indicators starts at the current page, not at the screen: findChild also
    // returns hidden widgets, so from the screen it would find the indicators of pages not on
    // show. NoDevices is the fallback, so a new page without an indicator would be reported as
    // that.
    QWidget *page = screen.deviceArea()->currentWidget();
    if (page == screen.deviceList())
        return Look::List;
    if (page->findChild<QWidget *>(QStringLiteral("searchingIndicator")))
        return Look::Searching;
    if (page->findChild<QWidget *>(QStringLiteral("connectingIndicator")))
        return Look::Connecting;
    return Look::NoDevices;
}

// Reads the text from the label inside each row's widget, not from the list item. Each row must
// have a label named "deviceName", as the result of findChild is used unchecked. An empty list
// gives an empty result.
QStringList listedNames(PrinterSettingScreen &screen) {
    QStringList names;
    QListWidget *list = screen.deviceList();
    for (int i = 0; i < list->count(); ++i) {
        QWidget *entry = list->itemWidget(list->item(i));
        names << entry->findChild<QLabel *>(QStringLiteral("deviceName"))->text();
    }
    return names;
}

} // namespace

// Registered under the full type name, as the columns below use it; it has to stand outside the
// anonymous namespace.
Q_DECLARE_METATYPE(std::vector<BluetoothDevice>)

class TestPrinterSettingScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<StoreFixture> m_store;
    // A member, so one notifier serves the whole run and has to be emptied before each test.
    RecordingNotifier m_notifier;
    std::unique_ptr<ProcessWide<Notifier>::Override> m_notifierInPlace;

    // The screen is built on the caller's helper, so the helper must be declared first and
    // destroyed last. QVERIFY can't be used here because it returns without a value; a window that
    // never appears gives null, and each caller checks for that.
    std::unique_ptr<PrinterSettingScreen> shown(PrintHelper &helper) {
        auto screen = std::make_unique<PrinterSettingScreen>(helper);
        screen->resize(360, 800);
        screen->show();
        if (!QTest::qWaitForWindowExposed(screen.get()))
            return nullptr;
        return screen;
    }

private Q_SLOTS:
    // Runs before each test and each data row. The language and the AppVars values are
    // process-wide, so a test that turns the kitchen invoice off would otherwise change the ones
    // after it. English is set because the tests compare message texts.
    void init() {
        m_store = std::make_unique<StoreFixture>();
        m_notifier.shown.clear();
        m_notifierInPlace = std::make_unique<ProcessWide<Notifier>::Override>(&m_notifier);
        AppLocale::instance().setLanguage(Language::English);
        AppVars::printKitchenInvoice = true;
        AppVars::isMobile = true;
    }
    // Runs after a failed test too. The override goes before the store, the reverse of the order
    // in which init() made them.
    void cleanup() {
        m_notifierInPlace.reset();
        m_store.reset();
    }

    // A search that finds nothing: the progress indicator while it runs, then
    // "No devices found"; one that finds devices lists them in the link's order.
    void searchLooks_data() {
        QTest::addColumn<std::vector<BluetoothDevice>>("paired");
        // The look travels as an int, since the enum is not registered as a column type; the
        // comparison casts to match.
        QTest::addColumn<int>("after");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("nothing found") << std::vector<BluetoothDevice>{} << int(Look::NoDevices) << QStringList{};
        // printerB comes first, against the order of declaration, so a screen that sorted the list
        // by address would fail.
        QTest::newRow("two found") << std::vector<BluetoothDevice>{printerB, printerA} << int(Look::List)
                                   << QStringList{printerB.name, printerA.name};
    }
    void searchLooks() {
        QFETCH(std::vector<BluetoothDevice>, paired);
        QFETCH(int, after);
        QFETCH(QStringList, names);
        auto link = std::make_shared<FakeBluetoothLink>();
        link->devices = paired;
        // Holds the search at the gate. Without it the search could finish before the searching
        // look had been seen.
        link->holdSearch = true;
        PrintHelper helper(link);
        auto screen = shown(helper);
        QVERIFY(screen);
        // The look before a search is the same as after one that found nothing. Seeing the
        // indicator in between is what shows that the search ran.
        QCOMPARE(shownLook(*screen), Look::NoDevices);
        QTest::mouseClick(screen->searchButton(), Qt::LeftButton);
        // Retries while turning the event loop, up to a time limit, so the screen may switch pages
        // a little after the click.
        QTRY_COMPARE(shownLook(*screen), Look::Searching);
        QVERIFY(screen->findChild<QWidget *>(QStringLiteral("searchingIndicator"))->isVisible());
        link->gate.open();
        QTRY_COMPARE(int(shownLook(*screen)), after);
        QCOMPARE(listedNames(*screen), names);
        // The text exists on its page in either row, so its visibility is checked only when that
        // page is expected.
        if (after == int(Look::NoDevices)) {
            auto *text = screen->findChild<QLabel *>(QStringLiteral("noDevicesText"));
            QVERIFY(text->isVisible());
            QCOMPARE(text->text(), QStringLiteral("No devices found"));
        }
        // An empty result shows in the device area alone, with no notification as well.
        QVERIFY(m_notifier.shown.isEmpty());
    }

    // Tapping a device: the list gives way to the small indicator until the
    // attempt ends, so no second device can be tapped meanwhile; then the
    // list is back with the outcome's message.
    void connectHidesList_data() {
        QTest::addColumn<bool>("connects");
        QTest::addColumn<QString>("message");
        QTest::newRow("connected") << true << "connected successfully";
        QTest::newRow("refused") << false << "Cannot connect to the printer";
    }
    void connectHidesList() {
        QFETCH(bool, connects);
        QFETCH(QString, message);
        auto link = std::make_shared<FakeBluetoothLink>();
        link->devices = {printerA, printerB};
        link->connects = connects;
        PrintHelper helper(link);
        auto screen = shown(helper);
        QVERIFY(screen);
        QTest::mouseClick(screen->searchButton(), Qt::LeftButton);
        QTRY_COMPARE(shownLook(*screen), Look::List);
        // Set after the search has ended, so only the connection is held.
        link->holdConnect = true;
        QListWidget *list = screen->deviceList();
        // A list view takes mouse events on its viewport, and visualItemRect gives positions in
        // the viewport's coordinates. The click lands in the middle of the first row, printerA.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTRY_COMPARE(shownLook(*screen), Look::Connecting);
        // Checked on the widget itself besides the current page, as a list still visible could
        // take a second tap.
        QVERIFY(!list->isVisible());
        QVERIFY(screen->findChild<QWidget *>(QStringLiteral("connectingIndicator"))->isVisible());
        link->gate.open();
        QTRY_COMPARE(shownLook(*screen), Look::List);
        QCOMPARE(link->connected, QStringList{printerA.address});
        QCOMPARE(m_notifier.messages(), QStringList{message});
        // The transport button follows the outcome: a connection selects Bluetooth, a refusal
        // leaves it unselected.
        QCOMPARE(screen->viaBluetooth()->isChecked(), connects);
    }

    // Each radio row changes its member and its stored key; the row shown as
    // chosen follows.
    void radioRows_data() {
        QTest::addColumn<QString>("pair");
        QTest::addColumn<bool>("value");
        QTest::addColumn<QString>("key");
        // Two values for four pairs give eight rows. "pair" is the object name the widget is found
        // by, "key" the entry it writes.
        for (bool value : {false, true}) {
            const char *v = value ? "true" : "false";
            QTest::addRow("print type %s", v) << "printTypeChoice" << value << "isThermalPrint";
            QTest::addRow("page size %s", v) << "pageSizeChoice" << value << "isMm58";
            QTest::addRow("logo %s", v) << "logoChoice" << value << "isWithImage";
            QTest::addRow("kitchen %s", v) << "kitchenChoice" << value << "printKitchenInvoice";
        }
    }
    void radioRows() {
        QFETCH(QString, pair);
        QFETCH(bool, value);
        QFETCH(QString, key);
        PrintHelper helper(std::make_shared<FakeBluetoothLink>());
        auto screen = shown(helper);
        QVERIFY(screen);
        auto *choice = screen->findChild<ChoicePair *>(pair);
        QVERIFY(choice);
        // From the start value (true) to the other and, for `true`, back.
        QTest::mouseClick(choice->rowFor(false), Qt::LeftButton);
        if (value)
            QTest::mouseClick(choice->rowFor(true), Qt::LeftButton);
        // Read from the store right after the click, so the choice must be written at once and not
        // when the screen closes.
        QCOMPARE(m_store->prefs().value(key), std::optional<StoredValue>(StoredValue(value)));
        QVERIFY(choice->rowFor(value)->isChecked());
        // Checks the other row as well, since both being marked would pass the line above.
        QVERIFY(!choice->rowFor(!value)->isChecked());
    }

    // "Without kitchen invoice" is in force on the very next receipt screen.
    void kitchenChoiceAtOnce() {
        PrintHelper helper(std::make_shared<FakeBluetoothLink>());
        auto screen = shown(helper);
        QVERIFY(screen);
        // Declared before the receipts that are given it, so it outlives them.
        CartCubit cart;
        QTest::mouseClick(screen->kitchen()->rowFor(false), Qt::LeftButton);
        QCOMPARE(AppVars::printKitchenInvoice, false);
        {
            // Built after the click, because the choice counts for a screen opened next. The scope
            // ends this receipt before the choice is changed back.
            OfflineInvoiceDetailsView receipt(OfflineInvoiceDetailsView::Kind::Plain, sale(), cart);
            QVERIFY(!receipt.findChild<KitchenInvoiceWidget *>());
        }
        QTest::mouseClick(screen->kitchen()->rowFor(true), Qt::LeftButton);
        QCOMPARE(AppVars::printKitchenInvoice, true);
        // A second receipt with the same content. Finding the widget here shows that its absence
        // before came from the choice and not from the invoice.
        OfflineInvoiceDetailsView receipt(OfflineInvoiceDetailsView::Kind::Plain, sale(), cart);
        QVERIFY(receipt.findChild<KitchenInvoiceWidget *>());
    }

    // After a restart the screen shows the stored choices, the same ones the
    // program acts on (the kitchen choice included).
    void restartShowsStoredChoices() {
        {
            PrintHelper before(std::make_shared<FakeBluetoothLink>());
            auto screen = shown(before);
            QVERIFY(screen);
            // False is the opposite of the start value for all four pairs, so default values can't
            // be mistaken for stored ones after the restart.
            for (ChoicePair *pair : {screen->printType(), screen->pageSize(), screen->logo(), screen->kitchen()})
                QTest::mouseClick(pair->rowFor(false), Qt::LeftButton);
            // This switch starts off, so one click turns it on; its expected value is therefore
            // true where the pairs expect false.
            QTest::mouseClick(screen->automatic(), Qt::LeftButton);
            QCOMPARE(m_store->prefs().value(QStringLiteral("isPrintAutomatically")),
                     std::optional<StoredValue>(StoredValue(true)));
        }
        // Statics outlive the inner scope, unlike the helper and the screen. Setting the opposite
        // of the stored value means the false checked at the end must have been read back.
        AppVars::printKitchenInvoice = true; // a new run
        AppVars::setSettings();
        PrintHelper after(std::make_shared<FakeBluetoothLink>());
        after.load();
        auto screen = shown(after);
        QVERIFY(screen);
        for (ChoicePair *pair : {screen->printType(), screen->pageSize(), screen->logo(), screen->kitchen()}) {
            // Adds the pair's object name to a failure, as the loop alone would not tell which one
            // went wrong.
            QVERIFY2(pair->rowFor(false)->isChecked(), qPrintable(pair->objectName()));
            QVERIFY(!pair->rowFor(true)->isChecked());
        }
        QVERIFY(screen->automatic()->isChecked());
        QCOMPARE(AppVars::printKitchenInvoice, false);
        // The helper and AppVars each give the kitchen choice; they must agree, or the screen
        // would show one thing and the receipts do another.
        QCOMPARE(after.printKitchenInvoice(), AppVars::printKitchenInvoice);
    }

    // The thermal printer: a typed network address or device path is stored
    // with its transport; an address that is not host[:port] is shown as
    // such and kept as typed.
    void thermalPrinterFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("transport");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<bool>("error");
        QTest::newRow("network with port") << "networkField"
                                           << "192.168.1.50:9101" << int(ThermalTransport::Network) << true << false;
        QTest::newRow("network without port") << "networkField"
                                              << "printer.local" << int(ThermalTransport::Network) << true << false;
        // Port 99999 is above 65535. The transport still becomes Network and the text is kept, but
        // the target is not usable and the error shows.
        QTest::newRow("network invalid") << "networkField"
                                         << "printer:99999" << int(ThermalTransport::Network) << false << true;
        QTest::newRow("device file") << "deviceField"
                                     << "/dev/usb/lp0" << int(ThermalTransport::DeviceFile) << true << false;
    }
    void thermalPrinterFields() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, transport);
        QFETCH(bool, usable);
        QFETCH(bool, error);
        PrintHelper helper(std::make_shared<FakeBluetoothLink>());
        auto screen = shown(helper);
        QVERIFY(screen);
        // The start state is the print service, so the transport found later must result from the
        // typing.
        QVERIFY(screen->viaPrintService()->isChecked());
        auto *edit = screen->findChild<QLineEdit *>(field);
        edit->setFocus();
        QTest::keyClicks(edit, typed);
        // Return ends the entry; the checks below look at the state after that, not after each
        // key.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(int(helper.thermalPrinter().transport), transport);
        QCOMPARE(helper.thermalPrinter().isUsable(), usable);
        // Also checked for the device path, where the network error has to stay hidden.
        QCOMPARE(screen->networkError()->isVisible(), error);
        QVERIFY(transport == int(ThermalTransport::Network) ? screen->viaNetwork()->isChecked()
                                                            : screen->viaDevice()->isChecked());
        // Reads the store while the first helper is still alive, so the value must have been
        // written on entry. In the invalid row it also shows that the text which can't be used
        // comes back as typed.
        PrintHelper restarted(std::make_shared<FakeBluetoothLink>());
        restarted.load();
        QCOMPARE(restarted.thermalPrinter(), helper.thermalPrinter());
        QCOMPARE(field == QLatin1String("networkField") ? restarted.thermalPrinter().networkAddress
                                                        : restarted.thermalPrinter().devicePath,
                 typed);
        // Back to the print service: the typed address stays for later.
        QTest::mouseClick(screen->viaPrintService(), Qt::LeftButton);
        // Choosing the print service changes the transport and leaves the address alone.
        QCOMPARE(helper.thermalPrinter().transport, ThermalTransport::None);
        QCOMPARE(edit->text(), typed);
    }
};

// Real widgets are shown and clicked here, so this test needs the full GUI application object.
QTEST_MAIN(TestPrinterSettingScreen)
#include "test_printer_setting_screen.moc"
