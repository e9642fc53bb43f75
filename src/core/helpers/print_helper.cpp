// SPDX-License-Identifier: Apache-2.0
#include "core/helpers/print_helper.h"

#include "core/helpers/cache_helper.h"
#include "core/utils/logger.h"
#include "core/utils/notifier.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

namespace tolvi {

namespace {

// A message for the screen that started an operation, only while it is
// still there and shown (a page that was left or covered drops it).
bool isShown(const QPointer<QObject> &context) {
    // A QPointer turns null once its object is destroyed, so a page closed during a wait is caught
    // here, before property() is called on it.
    if (!context)
        return false;
    // An object without a "visible" property gives an invalid QVariant and counts as shown; only a
    // property that exists and converts to false drops the message.
    const QVariant visible = context->property("visible");
    return !visible.isValid() || visible.toBool();
}

void notify(const QPointer<QObject> &context, NotificationKind kind, const QString &message) {
    if (isShown(context))
        defaultSnackBar(message, QString(), Qt::black, kind);
}

// These words are what targetText stores. transportFromName must know the same ones, or a stored
// choice reads back as None.
QString transportName(ThermalTransport transport) {
    switch (transport) {
    case ThermalTransport::Bluetooth: return QStringLiteral("bluetooth");
    case ThermalTransport::Network: return QStringLiteral("network");
    case ThermalTransport::DeviceFile: return QStringLiteral("device");
    case ThermalTransport::None: break;
    }
    return QStringLiteral("none");
}

// The match is case sensitive, and unknown or empty text becomes None.
ThermalTransport transportFromName(const QString &name) {
    if (name == QLatin1String("bluetooth"))
        return ThermalTransport::Bluetooth;
    if (name == QLatin1String("network"))
        return ThermalTransport::Network;
    if (name == QLatin1String("device"))
        return ThermalTransport::DeviceFile;
    return ThermalTransport::None;
}

// Stores the addresses of all transports, not only the chosen one, so the unused ones survive a
// restart too.
QString targetText(const ThermalPrinterTarget &t) {
    QJsonObject o{{QStringLiteral("transport"), transportName(t.transport)},
                  {QStringLiteral("bluetoothAddress"), t.bluetoothAddress},
                  {QStringLiteral("bluetoothName"), t.bluetoothName},
                  {QStringLiteral("networkAddress"), t.networkAddress},
                  {QStringLiteral("devicePath"), t.devicePath}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Does not fail on damaged text: the parse then gives an empty object, and fields that are missing
// or not strings read as empty. Empty text thus yields a default target with transport None.
ThermalPrinterTarget targetFromText(const QString &text) {
    const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
    ThermalPrinterTarget t;
    t.transport = transportFromName(o.value(QStringLiteral("transport")).toString());
    t.bluetoothAddress = o.value(QStringLiteral("bluetoothAddress")).toString();
    t.bluetoothName = o.value(QStringLiteral("bluetoothName")).toString();
    t.networkAddress = o.value(QStringLiteral("networkAddress")).toString();
    t.devicePath = o.value(QStringLiteral("devicePath")).toString();
    return t;
}

} // namespace

// Splits the text at the bracket or the single colon, then checks host and port. "printer" keeps
// port 9100, "printer:9101" gives 9101, "printer:0" and "printer:" give none.
std::optional<ThermalPrinterTarget::HostPort> ThermalPrinterTarget::parseHostPort(const QString &text) {
    const QString s = text.trimmed();
    HostPort result;
    QString portText;
    if (s.startsWith(QLatin1Char('['))) {
        const qsizetype close = s.indexOf(QLatin1Char(']'));
        if (close < 0)
            return std::nullopt;
        // For "[::1]:9101" the closing bracket is at index 4, so the host is the 3 characters
        // "::1" and the rest is ":9101".
        result.host = s.mid(1, close - 1);
        const QString rest = s.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return std::nullopt;
            portText = rest.mid(1);
            // Rejected here because an empty portText means "no port given" further down and would
            // quietly take the default port.
            if (portText.isEmpty())
                return std::nullopt;
        }
        // Brackets are for IPv6 only: "[printer]:9100" and "[]" are refused.
        if (QHostAddress(result.host).protocol() != QAbstractSocket::IPv6Protocol)
            return std::nullopt;
    } else {
        const qsizetype colon = s.indexOf(QLatin1Char(':'));
        if (colon >= 0 && s.indexOf(QLatin1Char(':'), colon + 1) >= 0)
            return std::nullopt; // a bare IPv6 address needs brackets
        result.host = colon < 0 ? s : s.left(colon);
        if (colon >= 0) {
            portText = s.mid(colon + 1);
            if (portText.isEmpty())
                return std::nullopt;
        }
        // Outer blanks are already trimmed, so this refuses blanks inside the host and text such
        // as "printer/raw".
        if (result.host.contains(QLatin1Char(' ')) || result.host.contains(QLatin1Char('/')))
            return std::nullopt;
    }
    if (result.host.isEmpty())
        return std::nullopt;
    if (!portText.isEmpty()) {
        bool ok = false;
        // Parsed wider than a port so that the range check sees the real number: 70000 is refused
        // here, while a bare cast to quint16 would make it 4464.
        const uint port = portText.toUInt(&ok);
        if (!ok || port == 0 || port > 65535)
            return std::nullopt;
        result.port = quint16(port);
    }
    return result;
}

// Judges only the chosen transport's address, and only its form; nothing is contacted.
bool ThermalPrinterTarget::isUsable() const {
    switch (transport) {
    case ThermalTransport::Bluetooth: return !bluetoothAddress.isEmpty();
    case ThermalTransport::Network: return parseHostPort(networkAddress).has_value();
    case ThermalTransport::DeviceFile: return !devicePath.trimmed().isEmpty();
    case ThermalTransport::None: break;
    }
    return false;
}

PrintHelper::PrintHelper(std::shared_ptr<BluetoothPrinterLink> link, QObject *parent)
    : QObject(parent), m_link(std::move(link)) {}

PrintHelper::~PrintHelper() = default;

// Assigns the members directly instead of using the setters, so that loading writes nothing back
// and listeners get one changed() for all choices. Without an installed cache the start values
// stand and no signal is sent.
void PrintHelper::load() {
    if (!CacheHelper::isInstalled())
        return;
    // Each flag has its own catch, so one unreadable key falls back alone and the others still
    // load.
    const auto readFlag = [](const CacheKeys::Key &key, bool whenAbsent) {
        try {
            return CacheHelper::getFlag(key, whenAbsent);
        } catch (const StoreError &e) {
            Log::warning(QStringLiteral("printer settings: ") + key.str() + QStringLiteral(" unreadable: ") +
                         QString::fromUtf8(e.what()));
            return whenAbsent;
        }
    };
    // The second argument serves for absent and unreadable keys alike; keep it equal to the
    // member's initial value in the header.
    m_isThermalPrint = readFlag(CacheKeys::isThermalPrint, true);
    m_isMm58 = readFlag(CacheKeys::isMm58, true);
    m_isWithImage = readFlag(CacheKeys::isWithImage, true);
    m_printKitchenInvoice = readFlag(CacheKeys::printKitchenInvoice, true);
    m_isPrintAutomatically = readFlag(CacheKeys::isPrintAutomatically, false);
    try {
        m_thermalPrinter = targetFromText(CacheHelper::getText(CacheKeys::thermalPrinter, QString()));
    } catch (const StoreError &e) {
        Log::warning(QStringLiteral("printer settings: thermalPrinter unreadable: ") + QString::fromUtf8(e.what()));
        m_thermalPrinter = {};
    }
    Q_EMIT changed();
}

// The member is set and announced before the write, so the choice holds for this run even when
// storing fails. A failure is only logged, and the next load() then reads whatever the store still
// has.
void PrintHelper::setBool(bool &member, const char *key, bool value) {
    member = value;
    Q_EMIT changed();
    if (!CacheHelper::isInstalled())
        return;
    try {
        CacheHelper::setData(QString::fromLatin1(key), StoredValue(value));
    } catch (const StoreError &e) {
        Log::warning(QStringLiteral("printer settings: ") + QString::fromLatin1(key) + QStringLiteral(" not stored: ") +
                     QString::fromUtf8(e.what()));
    }
}

void PrintHelper::onChangePrinterType(bool value) {
    setBool(m_isThermalPrint, CacheKeys::isThermalPrint.name, value);
}

// True means 58 mm: rasterWidthDots() then gives 384, otherwise 576.
void PrintHelper::onChangePageSize(bool value) {
    setBool(m_isMm58, CacheKeys::isMm58.name, value);
}

// Sets the image choice, whatever the method's name suggests; the page width is m_isMm58.
void PrintHelper::onChangePrintA4(bool value) {
    setBool(m_isWithImage, CacheKeys::isWithImage.name, value);
}

void PrintHelper::onChangePrintKitchenInvoice(bool value) {
    setBool(m_printKitchenInvoice, CacheKeys::printKitchenInvoice.name, value);
}

void PrintHelper::onSetPrintAutomatically(bool value) {
    setBool(m_isPrintAutomatically, CacheKeys::isPrintAutomatically.name, value);
}

// Unlike setBool, an equal target neither signals nor writes. The comparison covers every field,
// so a new printer name alone is stored too.
void PrintHelper::setThermalPrinter(const ThermalPrinterTarget &target) {
    if (target == m_thermalPrinter)
        return;
    m_thermalPrinter = target;
    Q_EMIT changed();
    if (!CacheHelper::isInstalled())
        return;
    try {
        CacheHelper::setData(CacheKeys::thermalPrinter.str(), StoredValue(targetText(target)));
    } catch (const StoreError &e) {
        Log::warning(QStringLiteral("printer settings: thermalPrinter not stored: ") + QString::fromUtf8(e.what()));
    }
}

void PrintHelper::setLoading(bool value) {
    if (m_isLoadingSearchDorDevice == value)
        return;
    m_isLoadingSearchDorDevice = value;
    Q_EMIT changed();
}

QCoro::Task<> PrintHelper::getBluetooth(QPointer<QObject> context) {
    // Keeps the link alive across the waits even if it is replaced meanwhile.
    const std::shared_ptr<BluetoothPrinterLink> link = m_link;
    if (m_isLoadingSearchDorDevice)
        co_return; // one search at a time; the running one fills the list
    bool granted = false;
    bool on = false;
    try {
        granted = co_await link->isPermissionGranted();
        if (granted)
            on = co_await link->isOn();
    } catch (const std::exception &e) {
        Log::warning(QStringLiteral("bluetooth: state unknown: ") + QString::fromUtf8(e.what()));
    }
    // An exception lands here as well: thrown by the permission query it leaves granted false,
    // thrown by isOn() it leaves only on false and leads to the second message.
    if (!granted) {
        notify(context, NotificationKind::Error, QStringLiteral("You should give permission bluetooth"));
        co_return;
    }
    if (!on) {
        notify(context, NotificationKind::Error, QStringLiteral("Enable Bluetooth"));
        co_return;
    }
    // Cleared only after both checks, so a refused search keeps the devices found earlier.
    m_items.clear();
    setLoading(true);
    try {
        m_items = co_await link->pairedDevices();
    } catch (const std::exception &e) {
        // The list stays empty ("No devices found"); the log says why.
        m_items.clear();
        Log::warning(QStringLiteral("bluetooth: paired devices unreadable: ") + QString::fromUtf8(e.what()));
    }
    // Lowered after m_items is filled, so listeners that react to this change already see the new
    // list.
    setLoading(false);
    Q_EMIT changed();
}

// The parameters are taken by value because the coroutine still uses them after its wait, when a
// caller's reference could be gone.
QCoro::Task<> PrintHelper::setConnect(QPointer<QObject> context, QString address) {
    const std::shared_ptr<BluetoothPrinterLink> link = m_link;
    if (m_isLoadingConnect)
        co_return;
    // Raised before the first co_await, so that a second call made during the wait returns at the
    // check above.
    m_isLoadingConnect = true;
    Q_EMIT changed();
    try {
        const bool connected = co_await link->connectTo(address);
        if (connected) {
            m_connectedAddress = address;
            // Starts from the current target so that the typed network address and device path are
            // kept.
            ThermalPrinterTarget target = m_thermalPrinter;
            target.transport = ThermalTransport::Bluetooth;
            target.bluetoothAddress = address;
            for (const BluetoothDevice &device : m_items) {
                if (device.address == address) {
                    target.bluetoothName = device.name;
                    notify(context, NotificationKind::Success, QStringLiteral("connected successfully"));
                }
            }
            setThermalPrinter(target);
        } else {
            notify(context, NotificationKind::Error, QStringLiteral("Cannot connect to the printer"));
        }
    } catch (const std::exception &e) {
        Log::warning(QStringLiteral("bluetooth: connection to ") + address + QStringLiteral(" failed: ") +
                     QString::fromUtf8(e.what()));
    }
    // Reached after success, refusal and a caught exception alike; if it stayed true, every later
    // attempt would return at once.
    m_isLoadingConnect = false;
    Q_EMIT changed();
}

} // namespace tolvi
