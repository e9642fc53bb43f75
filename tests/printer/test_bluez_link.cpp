// SPDX-License-Identifier: Apache-2.0
#include "core/helpers/bluetooth/bluez_printer_link.h"
#include "core/helpers/print_helper.h"
#include "core/utils/process_wide.h"
#include "fake_bluetooth_link.h"
#include "support/bluez_mock.h"
#include "support/missing_tool.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

using Devices = std::vector<BluetoothDevice>;

// Address comes before name here, the reverse of BluetoothDevice, which the expected lists fill as
// name, then address. Swapping the two strings still compiles, so take care when adding rows.
struct MockDevice {
    QString address;
    QString alias;
    bool paired;
};
using MockDevices = QList<MockDevice>;

} // namespace

// The macro specialises a Qt template, so it has to stand outside the anonymous namespace. It lets
// the type travel through addColumn and QFETCH.
Q_DECLARE_METATYPE(Devices)
Q_DECLARE_METATYPE(MockDevices)

// The BlueZ link against python3-dbusmock's BlueZ on a private bus: the
// adapter's presence and power, the paired devices and their order, as the
// link reports them and as the printer settings' search shows them.
class TestBluezLink : public QObject {
    Q_OBJECT

    std::unique_ptr<BluezMock> m_mock;

private Q_SLOTS:
    // Runs once before the first test, so the rows share one mock and what one row leaves on it is
    // still there for the next; search() takes the adapter down itself for that reason.
    void initTestCase() {
        QString why;
        if (!BluezMock::available(&why))
            TOLVI_SKIP_MISSING(why);
        m_mock = std::make_unique<BluezMock>();
        QVERIFY2(m_mock->start(&why), qPrintable(why));
    }

    // Resetting an empty pointer does nothing, so this also holds when the start was skipped.
    void cleanupTestCase() { m_mock.reset(); }

    void search_data() {
        QTest::addColumn<bool>("adapter");
        QTest::addColumn<bool>("powered");
        QTest::addColumn<MockDevices>("devices");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Devices>("listed");
        // The order here differs from the expected one on purpose. A case-sensitive sort would put
        // "Zeta 58mm" before "alpha printer", and the two devices named "Beta" come with the
        // higher address first, so only the address tie-break puts 00:... ahead of 33:...
        const MockDevices some{{QStringLiteral("11:22:33:44:55:66"), QStringLiteral("Zeta 58mm"), true},
                               {QStringLiteral("66:55:44:33:22:11"), QStringLiteral("alpha printer"), true},
                               {QStringLiteral("22:22:22:22:22:22"), QStringLiteral("Headset"), false},
                               {QStringLiteral("33:33:33:33:33:33"), QStringLiteral("Beta"), true},
                               {QStringLiteral("00:00:00:00:00:02"), QStringLiteral("Beta"), true}};
        QTest::newRow("no adapter") << false << false << MockDevices{} << false << "Enable Bluetooth" << Devices{};
        // Paired devices exist in this row, so the empty result comes from the power check and not
        // from a lack of devices.
        QTest::newRow("adapter off") << true << false << some << false << "Enable Bluetooth" << Devices{};
        // An unpaired device is present, yet the list stays empty and no message is shown: finding
        // nothing is not reported as an error.
        QTest::newRow("none paired") << true << true
                                     << MockDevices{{QStringLiteral("22:22:22:22:22:22"), QStringLiteral("Headset"),
                                                     false}}
                                     << true << "" << Devices{};
        // By name regardless of case, then by address; unpaired devices left out.
        QTest::newRow("paired in order") << true << true << some << true << ""
                                         << Devices{
                                                {QStringLiteral("alpha printer"), QStringLiteral("66:55:44:33:22:11")},
                                                {QStringLiteral("Beta"), QStringLiteral("00:00:00:00:00:02")},
                                                {QStringLiteral("Beta"), QStringLiteral("33:33:33:33:33:33")},
                                                {QStringLiteral("Zeta 58mm"), QStringLiteral("11:22:33:44:55:66")}};
    }
    void search() {
        QFETCH(bool, adapter);
        QFETCH(bool, powered);
        QFETCH(MockDevices, devices);
        QFETCH(bool, on);
        QFETCH(QString, message);
        QFETCH(Devices, listed);
        // Drops the adapter of the previous row. Without this the row "no adapter" could pass or
        // fail by its position, and devices paired earlier would turn up in later lists.
        m_mock->removeAdapter(QStringLiteral("hci0"));
        if (adapter) {
            QVERIFY(m_mock->addAdapter(QStringLiteral("hci0")));
            for (const MockDevice &d : devices) {
                QVERIFY(m_mock->addDevice(QStringLiteral("hci0"), d.address, d.alias));
                if (d.paired)
                    QVERIFY(m_mock->pairDevice(QStringLiteral("hci0"), d.address));
            }
            // Set in both directions, so a row does not depend on the power state a new mock
            // adapter happens to have.
            QVERIFY(m_mock->setPowered(QStringLiteral("hci0"), powered));
        }

        // Created after the mock is in its final state for the row. The link is asked directly
        // first, then the same instance goes through the helper, so a failure shows which of the
        // two layers is wrong.
        auto link = std::make_shared<BluezPrinterLink>();
        QCOMPARE(QCoro::waitFor(link->isPermissionGranted()), true);
        QCOMPARE(QCoro::waitFor(link->isOn()), on);

        // Through the settings' search, as the screen runs it.
        StoreFixture store;
        RecordingNotifier notifier;
        // Declared after the notifier it points to, so it is destroyed first and the pointer never
        // outlives its target.
        ProcessWide<Notifier>::Override inPlace(&notifier);
        PrintHelper helper(link);
        QObject screen;
        QCoro::waitFor(helper.getBluetooth(&screen));
        // An empty message stands for no notification at all; a notification with empty text would
        // fail here.
        QCOMPARE(notifier.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(helper.items(), listed);
        QCOMPARE(helper.isLoadingSearchDorDevice(), false);
    }

    // An address that is not a MAC address never reaches the connector; a
    // valid one does, and its answer is the link's.
    void connectGoesThroughConnector_data() {
        // "answer" is what the connector would return, "asked" whether it is reached, "connected"
        // what the link reports. The rejected addresses carry the answer true, so a false result
        // can't have come from the connector.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("connected");
        QTest::newRow("answers") << "11:22:33:44:55:66" << true << true << true;
        QTest::newRow("refuses") << "11:22:33:44:55:66" << false << true << false;
        QTest::newRow("not an address") << "printer" << true << false << false;
        QTest::newRow("empty") << "" << true << false << false;
    }
    void connectGoesThroughConnector() {
        QFETCH(QString, address);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, connected);
        QStringList seen;
        // A coroutine lambda reaches its captures through the closure object, not its own frame,
        // so the connector must live until the task ends. The link and the list are locals that
        // outlast the wait below.
        BluezPrinterLink link(QDBusConnection::systemBus(), [&seen, answer](QString a) -> QCoro::Task<bool> {
            seen << a;
            co_return answer;
        });
        QCOMPARE(QCoro::waitFor(link.connectTo(address)), connected);
        QCOMPARE(seen, asked ? QStringList{address} : QStringList());
    }
};

// The link needs an event loop for D-Bus but no display, so an application object without a GUI is
// enough.
QTEST_GUILESS_MAIN(TestBluezLink)
#include "test_bluez_link.moc"
