// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/printing/thermal/escpos.h"
#include "core/printing/thermal/printer_channel.h"

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace tolvi {

// Where a receipt printer is and how wide it prints.
struct ThermalTarget {
    enum class Transport {
        Network,    // "host:port", 9100 when the port is left out
        DeviceFile, // a local device file such as /dev/usb/lp0
        Bluetooth   // the MAC address of a paired printer (serial port profile)
    };
    Transport transport = Transport::Network;
    QString address;
    int widthDots = escpos::dots80mm;

    // "the printer at 10.0.0.5:9100", "the printer on /dev/usb/lp0", ...
    QString describe() const;
};

// How a print ended. `message` is meant for the cashier.
struct ThermalOutcome {
    enum class Status {
        Printed,
        NotConfigured, // no address
        Unreachable,   // no connection
        NoAnswer,      // connected, but no answer to the status request
        NoPaper,       // the printer says its roll has run out
        Dropped,       // the connection went away during the job
        Stalled        // the printer stopped taking data
    };
    Status status = Status::Printed;
    QString message;

    bool ok() const { return status == Status::Printed; }
};

// Limits of each wait of a job: nothing waits longer than these.
struct ThermalTimeouts {
    std::chrono::milliseconds connect{3000}; // until connected
    std::chrono::milliseconds answer{3000};  // for the status answer before the job
    std::chrono::milliseconds stall{5000};   // without any progress while sending, and for the closing answer
};

// Prints captured receipt pictures on an ESC/POS receipt printer as 1-bit
// raster pictures. Each print opens its own connection: asks the printer
// whether it has paper, sends the pages, then asks again, which also tells
// that the printer has taken every byte before it. A failed print leaves
// nothing behind, so printing again simply starts anew.
class ThermalPrinter {
public:
    explicit ThermalPrinter(ThermalTarget target, ThermalTimeouts timeouts = {}, BluetoothOpener bluetooth = {});

    const ThermalTarget &target() const { return m_target; }

    // The receipt, a feed and a cut; the kitchen ticket, when given, on its
    // own page after it.
    QCoro::Task<ThermalOutcome> print(QImage receipt, std::optional<QImage> kitchen = std::nullopt);
    // Sends prepared ESC/POS bytes as one job.
    QCoro::Task<ThermalOutcome> send(QByteArray job);

private:
    std::unique_ptr<PrinterChannel> makeChannel() const;
    QCoro::Task<std::optional<quint8>> askStatus(PrinterChannel &channel, std::chrono::milliseconds timeout);

    ThermalTarget m_target;
    ThermalTimeouts m_timeouts;
    BluetoothOpener m_bluetooth;
};

} // namespace tolvi
