// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/helpers/bluetooth/bluetooth_printer_link.h"
#include "core/printing/ui/print_service.h"

#include <QStringList>

namespace tolvi::test {

// No Bluetooth: switched off, nothing paired, nothing to connect to (the
// printers of these tests are on the network or nowhere).
class NoBluetooth final : public BluetoothPrinterLink {
public:
    QCoro::Task<bool> isPermissionGranted() override { co_return true; }
    QCoro::Task<bool> isOn() override { co_return false; }
    QCoro::Task<std::vector<BluetoothDevice>> pairedDevices() override { co_return {}; }
    QCoro::Task<bool> connectTo(QString) override { co_return false; }
};

// Keeps the job name of each document handed to the print service and says
// it was printed, printing nothing.
class CountingPrintService final : public PrintService {
public:
    QCoro::Task<PrintResult> print(PrintDocument document, QWidget *) override {
        jobs << document.jobName;
        co_return PrintResult{PrintOutcome::Printed, QStringLiteral("test"), QString()};
    }
    QStringList jobs;
};

} // namespace tolvi::test
