// SPDX-License-Identifier: Apache-2.0
#include "core/printing/thermal/thermal_printer.h"

#include "core/utils/logger.h"

namespace tolvi {

using Status = ThermalOutcome::Status;

namespace {

// Runs one print job over a freshly made channel and turns each way it can end into a status with
// a sentence for the user. print() checks its input, builds the job bytes and hands them to
// send(), which opens the channel, asks for the paper state, writes the job and asks again. The
// two questions go through askStatus() and are left out on a channel that cannot read. Results
// pass through outcome(), which capitalises the first letter, since describe() starts in lower
// case, and logs anything but Printed as a warning.
ThermalOutcome outcome(Status status, QString message) {
    if (!message.isEmpty())
        message[0] = message[0].toUpper();
    if (status == Status::Printed)
        Log::dev(QStringLiteral("thermal printing: ") + message);
    else
        Log::warning(QStringLiteral("thermal printing failed: ") + message);
    return ThermalOutcome{status, message};
}

// The reason is appended after the caller has filled in its placeholders, so a "%1" inside a
// device's error text stays as it is. An empty reason adds no brackets.
QString withReason(const QString &text, const QString &reason) {
    return reason.isEmpty() ? text : text + QStringLiteral(" (") + reason + QLatin1Char(')');
}

} // namespace

// Starts in lower case because the text is also used mid-sentence, as in "Cannot connect to the
// printer at ...".
QString ThermalTarget::describe() const {
    switch (transport) {
    case Transport::Network: return QStringLiteral("the printer at %1").arg(address);
    case Transport::DeviceFile: return QStringLiteral("the printer on %1").arg(address);
    case Transport::Bluetooth: return QStringLiteral("the Bluetooth printer %1").arg(address);
    }
    return address;
}

ThermalPrinter::ThermalPrinter(ThermalTarget target, ThermalTimeouts timeouts, BluetoothOpener bluetooth)
    : m_target(std::move(target)), m_timeouts(timeouts), m_bluetooth(std::move(bluetooth)) {}

std::unique_ptr<PrinterChannel> ThermalPrinter::makeChannel() const {
    switch (m_target.transport) {
    case ThermalTarget::Transport::Network: return std::make_unique<TcpChannel>(m_target.address);
    case ThermalTarget::Transport::DeviceFile: return std::make_unique<DeviceFileChannel>(m_target.address);
    case ThermalTarget::Transport::Bluetooth: return std::make_unique<BluetoothChannel>(m_target.address, m_bluetooth);
    }
    return nullptr;
}

// Gives the first status byte, or nullopt when the request cannot be written, a read yields
// nothing, or 64 bytes pass without a status among them. The timeout applies to the write and to
// each read separately, not to their sum. The channel is held by reference across suspensions, so
// the caller must keep it alive until the task ends.
QCoro::Task<std::optional<quint8>> ThermalPrinter::askStatus(PrinterChannel &channel,
                                                             std::chrono::milliseconds timeout) {
    const bool sent = co_await channel.writeAll(escpos::statusRequest(), timeout);
    if (!sent)
        co_return std::nullopt;
    // Skip anything that is not a status answer (some printers announce
    // themselves on their own).
    for (int i = 0; i < 64; ++i) {
        const std::optional<quint8> byte = co_await channel.readByte(timeout);
        // An empty byte ends the search as well: returning it hands the caller nullopt.
        if (!byte || escpos::isStatusByte(*byte))
            co_return byte;
    }
    co_return std::nullopt;
}

QCoro::Task<ThermalOutcome> ThermalPrinter::print(QImage receipt, std::optional<QImage> kitchen) {
    if (m_target.address.trimmed().isEmpty())
        co_return outcome(Status::NotConfigured, QStringLiteral("No receipt printer is configured"));
    if (receipt.isNull())
        co_return outcome(Status::NotConfigured, QStringLiteral("There is no receipt picture to print"));
    // Receipt and kitchen ticket become one byte sequence, so they share one connection and one
    // outcome.
    co_return co_await send(escpos::receiptJob(receipt, kitchen, m_target.widthDots));
}

// Repeats the address check because it can be called directly, without print(). From open() on,
// each early return after a successful connection closes the channel first.
QCoro::Task<ThermalOutcome> ThermalPrinter::send(QByteArray job) {
    const QString who = m_target.describe();
    if (m_target.address.trimmed().isEmpty())
        co_return outcome(Status::NotConfigured, QStringLiteral("No receipt printer is configured"));
    std::unique_ptr<PrinterChannel> channel = makeChannel();
    if (!co_await channel->open(m_timeouts.connect))
        co_return outcome(Status::Unreachable,
                          withReason(QStringLiteral("Cannot connect to %1").arg(who), channel->errorString()));

    // Without a way to read, both paper checks are skipped, and Printed then means only that the
    // channel accepted the bytes.
    const bool withStatus = channel->canReadStatus();
    if (withStatus) {
        const std::optional<quint8> status = co_await askStatus(*channel, m_timeouts.answer);
        if (!status) {
            // Taken before close(), so that it describes the link as the failed wait left it.
            const bool lost = channel->lost();
            channel->close();
            co_return lost ? outcome(Status::Dropped, QStringLiteral("%1 closed the connection").arg(who))
                           : outcome(Status::NoAnswer, QStringLiteral("%1 does not answer").arg(who));
        }
        if (escpos::paperOut(*status)) {
            channel->close();
            co_return outcome(Status::NoPaper, QStringLiteral("%1 is out of paper").arg(who));
        }
    }

    if (!co_await channel->writeAll(job, m_timeouts.stall)) {
        // Both the lost flag and the error text are read before close(), for the same reason as
        // above.
        const bool lost = channel->lost();
        const QString reason = channel->errorString();
        channel->close();
        co_return lost
            ? outcome(Status::Dropped,
                      withReason(QStringLiteral("%1 dropped the connection while printing").arg(who), reason))
            : outcome(Status::Stalled, withReason(QStringLiteral("%1 stopped taking data").arg(who), reason));
    }

    if (withStatus) {
        // The printer reads its input in order: its answer now means it has
        // taken the whole job.
        const std::optional<quint8> status = co_await askStatus(*channel, m_timeouts.stall);
        if (!status) {
            const bool lost = channel->lost();
            channel->close();
            co_return lost
                ? outcome(Status::Dropped, QStringLiteral("%1 dropped the connection while printing").arg(who))
                : outcome(Status::Stalled, QStringLiteral("%1 stopped answering while printing").arg(who));
        }
        if (escpos::paperOut(*status)) {
            channel->close();
            co_return outcome(Status::NoPaper, QStringLiteral("%1 ran out of paper while printing").arg(who));
        }
    }
    channel->close();
    co_return outcome(Status::Printed, QStringLiteral("Printed on %1").arg(who));
}

} // namespace tolvi
