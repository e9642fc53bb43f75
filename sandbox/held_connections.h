// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QList>
#include <QPointer>
#include <QTcpSocket>

namespace sandbox {

// Connections whose request is never answered (the "hang" fault). They stay
// open until the client gives up or the sandbox is reset.
class HeldConnections {
public:
    void hold(QTcpSocket *socket) { m_sockets.append(QPointer<QTcpSocket>(socket)); }

    // Closes every held connection that is still open; answers how many.
    int releaseAll() {
        int released = 0;
        const QList<QPointer<QTcpSocket>> sockets = std::exchange(m_sockets, {});
        for (const QPointer<QTcpSocket> &socket : sockets) {
            if (socket && socket->state() == QAbstractSocket::ConnectedState) {
                socket->abort();
                ++released;
            }
        }
        return released;
    }

private:
    QList<QPointer<QTcpSocket>> m_sockets;
};

} // namespace sandbox
