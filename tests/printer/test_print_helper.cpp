// SPDX-License-Identifier: Apache-2.0
#include "core/helpers/cache_helper.h"
#include "core/helpers/print_helper.h"
#include "core/utils/process_wide.h"
#include "fake_bluetooth_link.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

// Distinct names and addresses let a comparison tell the two apart. Both addresses have the MAC
// form, though the fake link accepts whatever string it is given.
const BluetoothDevice printerA{QStringLiteral("Kitchen printer"), QStringLiteral("11:22:33:44:55:66")};
const BluetoothDevice printerB{QStringLiteral("Counter printer"), QStringLiteral("AA:BB:CC:DD:EE:FF")};

using Devices = std::vector<BluetoothDevice>;

// Runs a task the helper started until it ends.
void finish(QCoro::Task<> task) {
    // Waiting spins the event loop until the task ends and returns at once if it already has. The
    // task can't be copied, hence the move. A task still held by a closed gate would keep this
    // from returning.
    QCoro::waitFor(std::move(task));
}

} // namespace

// Needed at global scope for the data columns; the enum below is registered so that rows can carry
// a transport directly.
Q_DECLARE_METATYPE(Devices)
Q_DECLARE_METATYPE(ThermalTransport)

class TestPrintHelper : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The fixture is set up first so that load() finds an empty store. These defaults matter to
    // the other tests: four choices start true and isPrintAutomatically starts false, and the
    // tests for stored values rely on that to tell a value that was read from one left alone.
    void startValuesWithNothingStored() {
        StoreFixture store;
        PrintHelper helper(std::make_shared<FakeBluetoothLink>());
        helper.load();
        QCOMPARE(helper.isThermalPrint(), true);
        QCOMPARE(helper.isMm58(), true);
        QCOMPARE(helper.isWithImage(), true);
        QCOMPARE(helper.printKitchenInvoice(), true);
        QCOMPARE(helper.isPrintAutomatically(), false);
        QCOMPARE(helper.isLoadingSearchDorDevice(), false);
        QCOMPARE(helper.isLoadingConnect(), false);
        QVERIFY(helper.items().empty());
        QCOMPARE(helper.thermalPrinter().transport, ThermalTransport::None);
        QCOMPARE(helper.rasterWidthDots(), 384);
    }

    // Each choice is stored under its key at once and is what a new run
    // starts with, also after the data clean-up of a logout, an account
    // deletion or a rejected token (the printer belongs to the terminal, not
    // to the cashier).
    void choiceStoredAndKeptAcrossRestart_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("value");
        QTest::addColumn<bool>("cleanedUp");
        // Two clean-up states, two values and five keys give 20 rows. Both values are needed: for
        // a choice that starts true, the row "true" alone would also pass if nothing had been
        // stored.
        for (bool cleanedUp : {false, true})
            for (bool value : {false, true}) {
                // Plain C strings, because addRow formats its arguments in the manner of printf. A
                // QString could not be passed to %s.
                const char *v = value ? "true" : "false";
                const char *c = cleanedUp ? ", after the clean-up" : "";
                QTest::addRow("isThermalPrint %s%s", v, c) << "isThermalPrint" << value << cleanedUp;
                QTest::addRow("isMm58 %s%s", v, c) << "isMm58" << value << cleanedUp;
                QTest::addRow("isWithImage %s%s", v, c) << "isWithImage" << value << cleanedUp;
                QTest::addRow("printKitchenInvoice %s%s", v, c) << "printKitchenInvoice" << value << cleanedUp;
                QTest::addRow("isPrintAutomatically %s%s", v, c) << "isPrintAutomatically" << value << cleanedUp;
            }
    }
    void choiceStoredAndKeptAcrossRestart() {
        QFETCH(QString, key);
        QFETCH(bool, value);
        QFETCH(bool, cleanedUp);
        StoreFixture store;
        // Maps the key of the row to its getter, in step with the chain of setters further down.
        // The last return takes whatever key is left, so a new key needs a branch in both places
        // or it would silently test isPrintAutomatically.
        const auto read = [&key](const PrintHelper &h) {
            if (key == QLatin1String("isThermalPrint"))
                return h.isThermalPrint();
            if (key == QLatin1String("isMm58"))
                return h.isMm58();
            if (key == QLatin1String("isWithImage"))
                return h.isWithImage();
            if (key == QLatin1String("printKitchenInvoice"))
                return h.printKitchenInvoice();
            return h.isPrintAutomatically();
        };
        {
            // The inner scope destroys this helper before the restart is played, so the second
            // helper can get the value from the store alone.
            PrintHelper helper(std::make_shared<FakeBluetoothLink>());
            helper.load();
            // Created after load(), so signals sent while loading are not counted.
            QSignalSpy changed(&helper, &PrintHelper::changed);
            // Set to the opposite first, so that `value` is a real change.
            for (bool v : {!value, value}) {
                // For isMm58 with the value true, which is also the start value, the calls are
                // false, then true. Both differ from the state before them.
                if (key == QLatin1String("isThermalPrint"))
                    helper.onChangePrinterType(v);
                else if (key == QLatin1String("isMm58"))
                    helper.onChangePageSize(v);
                else if (key == QLatin1String("isWithImage"))
                    helper.onChangePrintA4(v);
                else if (key == QLatin1String("printKitchenInvoice"))
                    helper.onChangePrintKitchenInvoice(v);
                else
                    helper.onSetPrintAutomatically(v);
            }
            QCOMPARE(read(helper), value);
            // One signal for each of the two calls. A setter that emitted twice, or not at all,
            // would show up here.
            QCOMPARE(changed.count(), 2);
            // Compares the stored type along with the value: the text "true" in place of a boolean
            // would not match. The check runs while the helper still exists, so writing in its
            // destructor would be too late.
            QCOMPARE(store.prefs().value(key), std::optional<StoredValue>(StoredValue(value)));
        }
        // Runs between the two helpers, as a logout would between two runs. The choices have to
        // survive it, so their keys must stay out of what it removes.
        if (cleanedUp)
            CacheHelper::clearData();
        PrintHelper restarted(std::make_shared<FakeBluetoothLink>());
        restarted.load();
        QCOMPARE(read(restarted), value);
    }

    // A stored value of the wrong type (an older program, a hand edit) leaves
    // the start value instead of stopping the start-up.
    void unreadableChoiceKeepsStartValue() {
        StoreFixture store;
        // Text where a boolean belongs. The start value is true, so a reader that turned
        // unreadable text into false would be caught.
        store.prefs().setValue(QStringLiteral("isMm58"), StoredValue(QStringLiteral("yes")));
        // A number where the printer's description belongs; the transport has to stay None.
        store.prefs().setValue(QStringLiteral("thermalPrinter"), StoredValue(qint64(7)));
        // A well-formed value next to the two bad ones. Its start value is false, so reading true
        // shows that a bad entry does not keep the other keys from being loaded.
        store.prefs().setValue(QStringLiteral("isPrintAutomatically"), StoredValue(true));
        PrintHelper helper(std::make_shared<FakeBluetoothLink>());
        helper.load();
        QCOMPARE(helper.isMm58(), true);
        QCOMPARE(helper.thermalPrinter().transport, ThermalTransport::None);
        QCOMPARE(helper.isPrintAutomatically(), true);
    }

    void thermalPrinterKeptAcrossRestart_data() {
        QTest::addColumn<ThermalTransport>("transport");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<bool>("cleanedUp");
        // Four transports, each with and without the clean-up, give eight rows. None stands for
        // the print service; it is stored like the others but does not count as a usable thermal
        // printer.
        for (bool cleanedUp : {false, true}) {
            const char *c = cleanedUp ? ", after the clean-up" : "";
            QTest::addRow("network%s", c) << ThermalTransport::Network << true << cleanedUp;
            QTest::addRow("device file%s", c) << ThermalTransport::DeviceFile << true << cleanedUp;
            QTest::addRow("bluetooth%s", c) << ThermalTransport::Bluetooth << true << cleanedUp;
            QTest::addRow("print service%s", c) << ThermalTransport::None << false << cleanedUp;
        }
    }
    void thermalPrinterKeptAcrossRestart() {
        QFETCH(ThermalTransport, transport);
        QFETCH(bool, usable);
        QFETCH(bool, cleanedUp);
        StoreFixture store;
        ThermalPrinterTarget target;
        // All the address fields are filled whatever the transport. The comparison of whole
        // targets at the end then also shows that fields the chosen transport does not use are
        // kept, so switching back later needs no retyping.
        target.transport = transport;
        target.networkAddress = QStringLiteral("192.168.1.50:9101");
        target.devicePath = QStringLiteral("/dev/usb/lp0");
        target.bluetoothAddress = printerA.address;
        // A name outside ASCII shows that the text encoding survives storing and loading.
        target.bluetoothName = QStringLiteral("طابعة المطبخ");
        {
            PrintHelper helper(std::make_shared<FakeBluetoothLink>());
            helper.setThermalPrinter(target);
            // The row for None has all the addresses filled in and still expects false, so
            // isUsable() must look at the transport before the fields.
            QCOMPARE(helper.thermalPrinter().isUsable(), usable);
        }
        if (cleanedUp)
            CacheHelper::clearData();
        PrintHelper restarted(std::make_shared<FakeBluetoothLink>());
        restarted.load();
        // Compares the whole target, so a field added to the type is covered here once it is part
        // of the comparison and is filled in above.
        QCOMPARE(restarted.thermalPrinter(), target);
    }

    void hostPort_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        // Without a port the result is 9100.
        QTest::newRow("host only") << "192.168.1.50" << true << "192.168.1.50" << 9100;
        QTest::newRow("host and port") << "printer.local:9101" << true << "printer.local" << 9101;
        QTest::newRow("spaces around") << "  10.0.0.2:515 " << true << "10.0.0.2" << 515;
        // The brackets separate the address from the port and are not part of the host:
        // "[::1]:9100" gives the host "::1".
        QTest::newRow("ipv6") << "[::1]:9100" << true << "::1" << 9100;
        QTest::newRow("ipv6 no port") << "[fe80::1]" << true << "fe80::1" << 9100;
        // Without brackets the last colon could belong to the address or start a port, so the text
        // is refused and not guessed at.
        QTest::newRow("bare ipv6") << "::1" << false << "" << 0;
        QTest::newRow("empty") << "" << false << "" << 0;
        QTest::newRow("port only") << ":9100" << false << "" << 0;
        QTest::newRow("empty port") << "host:" << false << "" << 0;
        // Ports run from 1 to 65535. This row and the next lie just outside both ends, at 0 and
        // 65536.
        QTest::newRow("port zero") << "host:0" << false << "" << 0;
        QTest::newRow("port too big") << "host:65536" << false << "" << 0;
        QTest::newRow("port not a number") << "host:91a" << false << "" << 0;
        // A device path typed as a network address must not pass as a host name.
        QTest::newRow("a path") << "/dev/usb/lp0" << false << "" << 0;
        // Brackets are reserved for IPv6 addresses; a name inside them is refused although
        // "host:9100" would have the accepted form.
        QTest::newRow("brackets not ipv6") << "[host]:9100" << false << "" << 0;
    }
    void hostPort() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, host);
        QFETCH(int, port);
        const auto parsed = ThermalPrinterTarget::parseHostPort(text);
        QCOMPARE(parsed.has_value(), valid);
        // Reading an empty optional is undefined, so host and port are compared in the valid rows
        // alone. The values "" and 0 in the other rows are fillers.
        if (valid) {
            QCOMPARE(parsed->host, host);
            QCOMPARE(int(parsed->port), port);
        }
    }

    // getBluetooth: the permission and switched-on checks, then the paired
    // devices in the link's order. A failed check leaves the list as it was.
    void search_data() {
        QTest::addColumn<bool>("permission");
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<Devices>("paired");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Devices>("items");
        // What the earlier search in search() leaves in the list. Rows expecting it show that the
        // second search did not touch the list.
        const Devices before{printerB};
        QTest::newRow("two paired") << true << true << false << Devices{printerA, printerB} << ""
                                    << Devices{printerA, printerB};
        QTest::newRow("none paired") << true << true << false << Devices{} << "" << Devices{};
        // The link would offer printerA here. Seeing printerB afterwards shows that the helper
        // stopped before taking over the paired devices.
        QTest::newRow("no permission") << false << true << false << Devices{printerA}
                                       << "You should give permission bluetooth" << before;
        QTest::newRow("switched off") << true << false << false << Devices{printerA} << "Enable Bluetooth" << before;
        // A failure during the search differs from a failed check before it: the old list is gone
        // and no message is shown.
        QTest::newRow("service fails") << true << true << true << Devices{printerA} << "" << Devices{};
    }
    void search() {
        QFETCH(bool, permission);
        QFETCH(bool, on);
        QFETCH(bool, fails);
        QFETCH(Devices, paired);
        QFETCH(QString, message);
        QFETCH(Devices, items);
        StoreFixture store;
        RecordingNotifier notifier;
        // In place before the first search, so a message from either search is counted below.
        ProcessWide<Notifier>::Override inPlace(&notifier);
        auto link = std::make_shared<FakeBluetoothLink>();
        PrintHelper helper(link);
        QObject screen;
        // An earlier search found printerB.
        link->devices = {printerB};
        finish(helper.getBluetooth(&screen));
        QCOMPARE(helper.items(), Devices{printerB});

        // Changed after the first search, which ran with the fake's defaults: permission given,
        // switched on, no failure.
        link->permission = permission;
        link->on = on;
        link->searchFails = fails;
        link->devices = paired;
        finish(helper.getBluetooth(&screen));
        QCOMPARE(helper.items(), items);
        QCOMPARE(helper.isLoadingSearchDorDevice(), false);
        QCOMPARE(notifier.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        // Guards first(), which must not be called on an empty list; the rows without a message
        // have nothing to look at.
        if (!message.isEmpty()) {
            QCOMPARE(notifier.shown.first().kind, NotificationKind::Error);
            QCOMPARE(notifier.shown.first().title, QString());
        }
    }

    // setConnect: the success message for a device of the list, the failure
    // message, nothing on an error; the connecting flag always ends false.
    void connect_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("connects");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("listed device") << printerA.address << true << false << "connected successfully" << true;
        // The connection succeeds and is remembered, but there is no message, because the address
        // is not among the devices found.
        QTest::newRow("unlisted device") << "00:00:00:00:00:01" << true << false << "" << true;
        QTest::newRow("refused") << printerA.address << false << false << "Cannot connect to the printer" << false;
        // The fake throws before it gets to its answer, so the true in "connects" has no effect.
        // Unlike a refusal, an error shows no message.
        QTest::newRow("link error") << printerA.address << true << true << "" << false;
    }
    void connect() {
        QFETCH(QString, address);
        QFETCH(bool, connects);
        QFETCH(bool, fails);
        QFETCH(QString, message);
        QFETCH(bool, chosen);
        StoreFixture store;
        RecordingNotifier notifier;
        ProcessWide<Notifier>::Override inPlace(&notifier);
        auto link = std::make_shared<FakeBluetoothLink>();
        link->devices = {printerA, printerB};
        PrintHelper helper(link);
        QObject screen;
        // Fills the helper's list. Without this search no address would be a listed one, and the
        // first row would get no success message.
        finish(helper.getBluetooth(&screen));
        link->connects = connects;
        link->connectFails = fails;
        finish(helper.setConnect(&screen, address));
        // The link is asked exactly once in each row, also where the attempt then fails.
        QCOMPARE(link->connected, QStringList{address});
        QCOMPARE(helper.isLoadingConnect(), false);
        QCOMPARE(notifier.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        // A failed attempt leaves no trace: the address stays empty and the transport stays None,
        // so a printer that refused is not taken for the chosen one.
        QCOMPARE(helper.connectedAddress(), chosen ? address : QString());
        QCOMPARE(helper.thermalPrinter().transport, chosen ? ThermalTransport::Bluetooth : ThermalTransport::None);
        QCOMPARE(helper.thermalPrinter().bluetoothAddress, chosen ? address : QString());
        // An unlisted address has no known name, so the name is compared for the listed device
        // alone.
        if (chosen && address == printerA.address)
            QCOMPARE(helper.thermalPrinter().bluetoothName, printerA.name);
    }

    // The flags are up while the search and the connection run, so the
    // screen can hide the list; a second tap meanwhile starts nothing.
    void flagsWhileRunning() {
        StoreFixture store;
        RecordingNotifier notifier;
        ProcessWide<Notifier>::Override inPlace(&notifier);
        auto link = std::make_shared<FakeBluetoothLink>();
        link->devices = {printerA};
        PrintHelper helper(link);
        QObject screen;

        link->holdSearch = true;
        // The task starts running at the call and returns here when it first has to wait, at the
        // gate. The flag can therefore be checked without turning the event loop.
        QCoro::Task<> search = helper.getBluetooth(&screen);
        QCOMPARE(helper.isLoadingSearchDorDevice(), true);
        QVERIFY(helper.items().empty());
        link->gate.open();
        finish(std::move(search));
        QCOMPARE(helper.isLoadingSearchDorDevice(), false);
        QCOMPARE(helper.items(), Devices{printerA});

        // Set before the call, since the fake reads it while connecting. holdSearch is still on,
        // but no further search follows.
        link->holdConnect = true;
        QCoro::Task<> first = helper.setConnect(&screen, printerA.address);
        QCOMPARE(helper.isLoadingConnect(), true);
        // The gate is still shut, so this wait can end only because the second call returns early.
        // If it went on to the link, the test would hang here.
        finish(helper.setConnect(&screen, printerB.address));
        // The fake notes the address before it waits, so a second request would already be in this
        // list.
        QCOMPARE(link->connected, QStringList{printerA.address});
        link->gate.open();
        finish(std::move(first));
        QCOMPARE(helper.isLoadingConnect(), false);
        // One message for two calls: the ignored one reports nothing.
        QCOMPARE(notifier.messages(), QStringList{QStringLiteral("connected successfully")});
    }

    // A screen that was left (destroyed) or covered (hidden) while the
    // operation ran gets no message; the operation itself still completes.
    void messagesDroppedWhenScreenGone_data() {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("screen closed") << true;
        QTest::newRow("screen hidden") << false;
    }
    void messagesDroppedWhenScreenGone() {
        QFETCH(bool, destroy);
        StoreFixture store;
        RecordingNotifier notifier;
        ProcessWide<Notifier>::Override inPlace(&notifier);
        auto link = std::make_shared<FakeBluetoothLink>();
        link->devices = {printerA};
        // Keeps the attempt open, so that the screen can go away in the middle of it.
        link->holdConnect = true;
        PrintHelper helper(link);
        auto *screen = new QObject;
        // A plain object with a "visible" property takes the place of a window, which lets this
        // run without a GUI.
        screen->setProperty("visible", true);
        // Makes printerA a listed device, for which a success message would be due. Without this
        // step the test would pass for the wrong reason, as an unlisted device gets no message
        // anyway.
        finish(helper.getBluetooth(screen));
        QCoro::Task<> attempt = helper.setConnect(screen, printerA.address);
        // From here on the helper must not use the screen pointer unchecked: in one row the object
        // no longer exists when the attempt resumes.
        if (destroy)
            delete screen;
        else
            screen->setProperty("visible", false);
        link->gate.open();
        finish(std::move(attempt));
        QVERIFY(notifier.shown.isEmpty());
        // The printer is remembered although nobody was told, so only the message depends on the
        // screen.
        QCOMPARE(helper.connectedAddress(), printerA.address);
        // In the other row the object was deleted above; a second delete would be undefined.
        if (!destroy)
            delete screen;
    }
};

QTEST_GUILESS_MAIN(TestPrintHelper)
#include "test_print_helper.moc"
