// SPDX-License-Identifier: Apache-2.0
// The online rule and what each kind of network interface counts as.

#include "core/service/connectivity.h"

#include <QtTest>

using namespace tolvi;
using Kinds = std::vector<ConnectivityResult>;
// Lets the list of kinds travel through a QVariant, which test data columns need.
Q_DECLARE_METATYPE(Kinds)

class TestConnectivity : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A report counts as online when it holds at least one of Wi-Fi, Ethernet or mobile. VPN,
    // Bluetooth and other neither suffice nor spoil it, as "VPN over Wi-Fi" shows.
    void onlineRule_data() {
        QTest::addColumn<Kinds>("kinds");
        QTest::addColumn<bool>("online");
        using K = ConnectivityResult;
        QTest::newRow("only VPN") << Kinds{K::vpn} << false;
        QTest::newRow("Wi-Fi and Ethernet") << Kinds{K::wifi, K::ethernet} << true;
        QTest::newRow("none") << Kinds{K::none} << false;
        QTest::newRow("empty report") << Kinds{} << false;
        QTest::newRow("Bluetooth alone") << Kinds{K::bluetooth} << false;
        QTest::newRow("other alone") << Kinds{K::other} << false;
        QTest::newRow("mobile") << Kinds{K::mobile} << true;
        QTest::newRow("VPN over Wi-Fi") << Kinds{K::vpn, K::wifi} << true;
        QTest::newRow("Ethernet") << Kinds{K::ethernet} << true;
    }
    void onlineRule() {
        QFETCH(Kinds, kinds);
        QFETCH(bool, online);
        QCOMPARE(isOnline(kinds), online);
        // Feeds the same kinds through the process-wide instance, so the free function and the
        // method cannot drift apart.
        Connectivity::instance().setOverride(kinds);
        QCOMPARE(Connectivity::instance().isOnline(), online);
        Connectivity::instance().setOverride(std::nullopt);
    }

    // The enum values are passed as int, which needs no metatype registration.
    void interfaceKinds_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        using I = QNetworkInterface;
        using K = ConnectivityResult;
        QTest::newRow("ethernet") << int(I::Ethernet) << true << "eth0" << int(K::ethernet);
        // Same type and name as the row above; only the running flag is missing, and that alone
        // turns the result into none.
        QTest::newRow("ethernet down") << int(I::Ethernet) << false << "eth0" << int(K::none);
        QTest::newRow("wifi") << int(I::Wifi) << true << "wlan0" << int(K::wifi);
        QTest::newRow("loopback") << int(I::Loopback) << true << "lo" << int(K::none);
        QTest::newRow("tunnel") << int(I::Virtual) << true << "tun0" << int(K::vpn);
        QTest::newRow("ppp") << int(I::Ppp) << true << "ppp0" << int(K::vpn);
        QTest::newRow("phonet modem") << int(I::Phonet) << true << "phonet0" << int(K::mobile);
        // The interface type says Ethernet, but the name takes precedence. In the next row the
        // word Bluetooth stands in the middle of the name.
        QTest::newRow("bluetooth PAN") << int(I::Ethernet) << true << "bnep0" << int(K::bluetooth);
        QTest::newRow("Windows bluetooth")
            << int(I::Ethernet) << true << "eth5 Bluetooth Network Connection" << int(K::bluetooth);
        QTest::newRow("firewire") << int(I::Ieee1394) << true << "fw0" << int(K::other);
    }
    void interfaceKinds() {
        QFETCH(int, type);
        QFETCH(bool, running);
        QFETCH(QString, name);
        QFETCH(int, kind);
        // IsUp is set in each row, so an interface that is up but not running is what the "down"
        // row describes.
        QNetworkInterface::InterfaceFlags flags = QNetworkInterface::IsUp;
        if (running)
            flags |= QNetworkInterface::IsRunning;
        // Real loopback interfaces carry this flag along with their type, so the row imitates
        // both.
        if (type == QNetworkInterface::Loopback)
            flags |= QNetworkInterface::IsLoopBack;
        QCOMPARE(int(connectivityOf(QNetworkInterface::InterfaceType(type), flags, name)), kind);
    }
};

QTEST_GUILESS_MAIN(TestConnectivity)
#include "test_connectivity.moc"
