// SPDX-License-Identifier: Apache-2.0
#pragma once

// A stand-in for BlueZ on a private bus: a dbus-daemon of its own, named as
// the system bus of this process (DBUS_SYSTEM_BUS_ADDRESS), and
// python3-dbusmock's bluez5 template serving org.bluez on it. Put it in place
// before anything in the process opens the system bus (QtBluetooth, QtDBus),
// and keep it for the whole test program: Qt opens the system bus once.

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>

namespace tolvi::test {

class BluezMock {
public:
    // Whether the tools are installed (dbus-daemon, python3 with dbusmock).
    static bool available(QString *why) {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
            *why = QStringLiteral("dbus-daemon is not installed");
            return false;
        }
        QProcess probe;
        probe.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import dbusmock")});
        if (!probe.waitForFinished(30000) || probe.exitCode() != 0) {
            *why = QStringLiteral("python3-dbusmock is not installed");
            return false;
        }
        return true;
    }

    // Starts the bus and the mock; false with `why` when either does not come up.
    bool start(QString *why) {
        m_bus.setProgram(QStringLiteral("dbus-daemon"));
        m_bus.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                            QStringLiteral("--print-address")});
        m_bus.start();
        if (!m_bus.waitForStarted() || !m_bus.waitForReadyRead(30000)) {
            *why = QStringLiteral("dbus-daemon did not start");
            return false;
        }
        m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_address.toUtf8());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_address);
        m_mock.setProcessEnvironment(env);
        m_mock.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_mock.setStandardOutputFile(QProcess::nullDevice());
        m_mock.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--system"),
                      QStringLiteral("--template"), QStringLiteral("bluez5")});
        if (!m_mock.waitForStarted()) {
            *why = QStringLiteral("dbusmock did not start");
            return false;
        }
        // Wait until the mock owns its name (or has died).
        QDBusConnectionInterface *names = bus().interface();
        if (!names) {
            *why = QStringLiteral("the private bus does not answer");
            return false;
        }
        bool up = false;
        for (int i = 0; i < 600 && !up && m_mock.state() == QProcess::Running; ++i) {
            up = names->isServiceRegistered(QStringLiteral("org.bluez"));
            if (!up)
                QTest::qWait(50);
        }
        if (!up)
            *why = QStringLiteral("dbusmock did not take the name org.bluez");
        return up;
    }

    ~BluezMock() {
        for (QProcess *p : {&m_mock, &m_bus}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000)) {
                    p->kill();
                    p->waitForFinished(5000);
                }
            }
        }
    }

    QDBusConnection bus() const { return QDBusConnection::systemBus(); }

    // The mock's own controls (org.bluez.Mock).
    QDBusMessage mock(const QString &method, const QVariantList &arguments) const {
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.bluez"), QStringLiteral("/org/bluez"),
                                                           QStringLiteral("org.bluez.Mock"), method);
        call.setArguments(arguments);
        return bus().call(call);
    }
    bool addAdapter(const QString &name) {
        return ok(mock(QStringLiteral("AddAdapter"), {name, QStringLiteral("tolvi-test")}));
    }
    // Removes the adapter with its devices; true also when there was none.
    void removeAdapter(const QString &name) { mock(QStringLiteral("RemoveAdapterWithDevices"), {name}); }
    bool addDevice(const QString &adapter, const QString &address, const QString &alias) {
        return ok(mock(QStringLiteral("AddDevice"), {adapter, address, alias}));
    }
    bool pairDevice(const QString &adapter, const QString &address) {
        return ok(mock(QStringLiteral("PairDevice"), {adapter, address, QVariant::fromValue(uint(0x1f00))}));
    }
    bool setPowered(const QString &adapter, bool powered) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(QStringLiteral("org.bluez"), QStringLiteral("/org/bluez/") + adapter,
                                           QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
        call.setArguments({QStringLiteral("org.bluez.Adapter1"), QStringLiteral("Powered"),
                           QVariant::fromValue(QDBusVariant(powered))});
        return ok(bus().call(call));
    }

private:
    static bool ok(const QDBusMessage &reply) {
        if (reply.type() == QDBusMessage::ErrorMessage)
            qWarning() << "bluez mock:" << reply.errorName() << reply.errorMessage();
        return reply.type() != QDBusMessage::ErrorMessage;
    }

    QProcess m_bus;
    QProcess m_mock;
    QString m_address;
};

} // namespace tolvi::test
