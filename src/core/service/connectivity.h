// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QList>
#include <QNetworkInterface>
#include <QString>

#include <optional>
#include <vector>

namespace tolvi {

// Kinds of network connection the platform reports.
enum class ConnectivityResult { mobile, wifi, ethernet, vpn, bluetooth, other, none };

QString connectivityResultName(ConnectivityResult kind);

// The online rule, the same everywhere: online when the kinds hold mobile,
// Wi-Fi or Ethernet; a VPN, Bluetooth or other connection alone is offline.
bool isOnline(const std::vector<ConnectivityResult> &kinds);

// What one interface counts as; none for loopback and for interfaces that
// are not up and running.
ConnectivityResult connectivityOf(QNetworkInterface::InterfaceType type, QNetworkInterface::InterfaceFlags flags,
                                  const QString &name);

// The connectivity handle: asks the platform which network connections are
// up (the interfaces of QNetworkInterface), never the backend. The program's
// is put in place by the composition root as ProcessWide<Connectivity>.
class Connectivity {
public:
    // The handle in place (ProcessWide<Connectivity>::require()).
    static Connectivity &instance();

    // The kinds of connection up right now; [none] when there is none.
    std::vector<ConnectivityResult> checkConnectivity() const;
    bool isOnline() const { return tolvi::isOnline(checkConnectivity()); }

    // Test seam: report these kinds instead of asking the platform; no
    // value restores the platform's report.
    void setOverride(std::optional<std::vector<ConnectivityResult>> kinds) { m_override = std::move(kinds); }

private:
    std::optional<std::vector<ConnectivityResult>> m_override;
};

} // namespace tolvi
