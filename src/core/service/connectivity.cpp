// SPDX-License-Identifier: Apache-2.0
#include "core/service/connectivity.h"

#include "core/utils/process_wide.h"

#include <algorithm>

namespace tolvi {

// Works out which kinds of network are up and whether they count as online. checkConnectivity
// lists the interfaces, connectivityOf classifies each one, and isOnline applies the rule to the
// resulting kinds. An override, when set, takes the place of the interface list.
QString connectivityResultName(ConnectivityResult kind) {
    switch (kind) {
    case ConnectivityResult::mobile: return QStringLiteral("mobile");
    case ConnectivityResult::wifi: return QStringLiteral("wifi");
    case ConnectivityResult::ethernet: return QStringLiteral("ethernet");
    case ConnectivityResult::vpn: return QStringLiteral("vpn");
    case ConnectivityResult::bluetooth: return QStringLiteral("bluetooth");
    case ConnectivityResult::other: return QStringLiteral("other");
    case ConnectivityResult::none: return QStringLiteral("none");
    }
    return QStringLiteral("none");
}

bool isOnline(const std::vector<ConnectivityResult> &kinds) {
    // One matching kind is enough: vpn with wifi is online, vpn alone is not, and an empty list
    // gives false.
    return std::any_of(kinds.begin(), kinds.end(), [](ConnectivityResult k) {
        return k == ConnectivityResult::mobile || k == ConnectivityResult::wifi || k == ConnectivityResult::ethernet;
    });
}

ConnectivityResult connectivityOf(QNetworkInterface::InterfaceType type, QNetworkInterface::InterfaceFlags flags,
                                  const QString &name) {
    // Tested before the name and type, so a Bluetooth or Ethernet link that is down counts as
    // none.
    if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
        flags.testFlag(QNetworkInterface::IsLoopBack) || type == QNetworkInterface::Loopback)
        return ConnectivityResult::none;
    // A Bluetooth network link (Linux "bnep", Windows "Bluetooth Network
    // Connection") presents itself as Ethernet.
    if (name.startsWith(QLatin1String("bnep")) || name.contains(QLatin1String("bluetooth"), Qt::CaseInsensitive))
        return ConnectivityResult::bluetooth;
    switch (type) {
    case QNetworkInterface::Ethernet: return ConnectivityResult::ethernet;
    case QNetworkInterface::Wifi: return ConnectivityResult::wifi; // Ieee80211 is the same value
    case QNetworkInterface::Phonet:
    case QNetworkInterface::Ieee80216: return ConnectivityResult::mobile;
    case QNetworkInterface::Virtual:
    case QNetworkInterface::Ppp:
    case QNetworkInterface::Slip: return ConnectivityResult::vpn;
    case QNetworkInterface::Ieee802154:
    case QNetworkInterface::SixLoWPAN: return ConnectivityResult::bluetooth;
    // An unlisted type still counts as a connection, but isOnline does not accept it.
    default: return ConnectivityResult::other;
    }
}

Connectivity &Connectivity::instance() {
    return ProcessWide<Connectivity>::require();
}

std::vector<ConnectivityResult> Connectivity::checkConnectivity() const {
    // Returned exactly as set, so an override may be an empty list, unlike the platform's report.
    if (m_override)
        return *m_override;
    std::vector<ConnectivityResult> kinds;
    for (const QNetworkInterface &iface : QNetworkInterface::allInterfaces()) {
        const ConnectivityResult kind =
            connectivityOf(iface.type(), iface.flags(), iface.name() + QLatin1Char(' ') + iface.humanReadableName());
        // Keeps each kind once, in the order first seen: loopback and two running Ethernet cards
        // give just ethernet.
        if (kind != ConnectivityResult::none && std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            kinds.push_back(kind);
    }
    if (kinds.empty())
        kinds.push_back(ConnectivityResult::none);
    return kinds;
}

} // namespace tolvi
