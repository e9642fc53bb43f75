// SPDX-License-Identifier: Apache-2.0
#include "virtual_printer.h"

#include <QFile>
#include <QSaveFile>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tolvi::sandbox {

namespace {

// Acts as an ESC/POS printer on the loopback address, turning the bytes of each connection into
// rows of dots and each cut into a PNG file. accept() creates a Connection per socket; arriving
// data goes through process(), which buffers it, to interpret(), which consumes complete commands
// and collects rows until cut() writes them out. A false result from interpret() makes process()
// abort the connection, and drop() then frees its state. Page numbers and the count of connections
// are shared by the whole printer.
constexpr char ESC = 0x1b;
constexpr char GS = 0x1d;
constexpr char DLE = 0x10;
constexpr int lineDots = 30; // the default line spacing

// Status answers: bits 1 and 4 are always set.
constexpr char statusOk = 0x12;
constexpr char statusPaperEnd = 0x12 | 0x0c | 0x60; // near end and end

void say(const QString &line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    // Flushed for each line, so a program reading through a pipe sees it at once.
    std::fflush(stdout);
}

} // namespace

// Owned by unique_ptr in m_open, so its address stays valid for the signal handlers while other
// connections come and go.
struct VirtualPrinter::Connection {
    QTcpSocket *socket = nullptr;
    QByteArray buffer;
    bool faulty = false;
    bool held = false;   // "slow": nothing is read yet
    qint64 jobBytes = 0; // bytes taken after the first status answer
    bool answeredOnce = false;
    struct Row {
        int width = 0; // dots; 0 for a fed blank row
        QByteArray bits;
    };
    QVector<Row> page;
};

VirtualPrinter::VirtualPrinter(PrinterOptions options, QObject *parent)
    : QObject(parent), m_options(std::move(options)) {
    connect(&m_server, &QTcpServer::newConnection, this, &VirtualPrinter::accept);
}

// Defined here because destroying the owned Connection objects needs their complete type.
VirtualPrinter::~VirtualPrinter() = default;

bool VirtualPrinter::listen(quint16 port) {
    QDir().mkpath(m_options.outDir);
    return m_server.listen(QHostAddress::LocalHost, port);
}

void VirtualPrinter::accept() {
    // One newConnection signal may stand for several waiting sockets.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        auto c = std::make_unique<Connection>();
        c->socket = socket;
        // With faultJobs 1 the first connection compares 0 < 1 and is faulty, the second 1 < 1 and
        // is not. Closed connections still count.
        c->faulty = m_options.fault != PrinterFault::None && m_connections < m_options.faultJobs;
        ++m_connections;
        Connection *raw = c.get();
        m_open.push_back(std::move(c));
        connect(socket, &QTcpSocket::readyRead, this, [this, raw] { process(*raw); });
        connect(socket, &QTcpSocket::disconnected, this, [this, raw] { drop(raw); });
        if (raw->faulty && m_options.fault == PrinterFault::Slow) {
            raw->held = true;
            QTimer::singleShot(m_options.slowMs, this, [this, socket] {
                for (auto &open : m_open)
                    if (open->socket == socket) {
                        open->held = false;
                        // Bytes that came in during the hold have already raised readyRead, so
                        // they are picked up by hand.
                        process(*open);
                    }
            });
        }
    }
}

void VirtualPrinter::process(Connection &c) {
    if (c.held)
        return;
    c.buffer += c.socket->readAll();
    if (!interpret(c)) {
        say(QStringLiteral("dropping the connection in the middle of the job"));
        // abort() raises disconnected, which runs drop() and frees c, so c must not be used after
        // this line.
        c.socket->abort();
    }
}

bool VirtualPrinter::interpret(Connection &c) {
    const QByteArray &b = c.buffer;
    qsizetype i = 0;
    auto need = [&](qsizetype n) { return i + n <= b.size(); };
    // Parameters are read as unsigned: a plain char may be signed and would make bytes from 0x80
    // up negative.
    auto at = [&](qsizetype k) { return uchar(b[i + k]); };
    while (i < b.size()) {
        const qsizetype start = i;
        const char cmd = b[i];
        if (cmd == ESC) {
            // Leaving the loop with i unchanged keeps the incomplete command in the buffer, to be
            // read again from its first byte when more data arrives. The other length checks work
            // the same way.
            if (!need(2))
                break;
            const char op = b[i + 1];
            if (op == '@') {
                i += 2;
            } else if (op == 'd' || op == 'J') {
                if (!need(3))
                    break;
                // ESC d counts lines and ESC J counts dots: a parameter of 3 feeds 90 rows or 3.
                feed(c, op == 'd' ? at(2) * lineDots : at(2));
                i += 3;
            } else if (op == 'p') {
                if (!need(5))
                    break;
                if (c.faulty && m_options.fault == PrinterFault::Drop)
                    return false;
                if (!c.faulty)
                    kick(at(2), at(3), at(4));
                i += 5;
            } else if (op == 'a' || op == '!' || op == 'E' || op == '3' || op == 'M' || op == 't') {
                if (!need(3))
                    break;
                i += 3; // a setting this printer has no use for
            } else {
                i += 2;
            }
        } else if (cmd == GS) {
            if (!need(2))
                break;
            const char op = b[i + 1];
            if (op == 'v') {
                if (!need(8))
                    break;
                // The length of any other variant is unknown here, so the start of the next
                // command could not be found.
                if (b[i + 2] != '0') {
                    say(QStringLiteral("unknown GS v command; closing"));
                    return false;
                }
                // Sizes come low byte first: 48, 0 is 48 bytes or 384 dots per row, and 44, 1 is
                // 300 rows, together 14400 bytes of image.
                const int bytesPerRow = at(4) | (at(5) << 8);
                const int rows = at(6) | (at(7) << 8);
                const qsizetype size = qsizetype(bytesPerRow) * rows;
                if (!need(8 + size))
                    break;
                // Without paper the image bytes are still consumed, so the commands after it are
                // read from the right place.
                const bool printing = !(c.faulty && m_options.fault == PrinterFault::NoPaper);
                for (int r = 0; r < rows && printing; ++r)
                    c.page.push_back({bytesPerRow * 8, b.mid(i + 8 + qsizetype(r) * bytesPerRow, bytesPerRow)});
                i += 8 + size;
            } else if (op == 'V') {
                if (!need(3))
                    break;
                const uchar m = at(2);
                // Modes 65 and 66 carry an extra feed byte. It is skipped and adds no rows.
                const qsizetype len = (m == 65 || m == 66) ? 4 : 3;
                if (!need(len))
                    break;
                cut(c);
                i += len;
            } else {
                i += 2;
            }
        } else if (cmd == DLE) {
            if (!need(3))
                break;
            if (b[i + 1] == 0x04) {
                const bool noPaper = c.faulty && m_options.fault == PrinterFault::NoPaper;
                // Only query 4, the paper sensor, reports the missing paper; other status queries
                // still get the normal answer.
                const char answer = (noPaper && at(2) == 4) ? statusPaperEnd : statusOk;
                c.socket->write(&answer, 1);
                c.answeredOnce = true;
            }
            i += 3;
        } else if (cmd == '\n') {
            feed(c, lineDots);
            i += 1;
        } else {
            i += 1; // text or padding: this printer prints pictures only
        }
        // The first status query counts too, with its own 3 bytes, because its flag was set
        // earlier in this pass.
        if (c.answeredOnce)
            c.jobBytes += i - start;
        // Checked after whole commands, so a large image is counted in one step and may go well
        // past the limit.
        if (c.faulty && m_options.fault == PrinterFault::Drop && c.jobBytes >= m_options.dropAfterBytes) {
            c.buffer.clear();
            return false;
        }
    }
    c.buffer.remove(0, i);
    return true;
}

void VirtualPrinter::feed(Connection &c, int dots) {
    for (int k = 0; k < dots; ++k)
        c.page.push_back({0, {}});
}

void VirtualPrinter::cut(Connection &c) {
    int width = 0;
    for (const auto &row : c.page)
        width = std::max(width, row.width);
    // A page of fed blank rows alone produces no file and uses no page number.
    if (width == 0) {
        c.page.clear();
        return; // nothing was printed above the cut
    }
    // Format_Mono packs eight dots to a byte, leftmost in the highest bit, as the raster command
    // does, so rows are copied unchanged. Rows narrower than the widest stay white on the right.
    QImage image(width, int(c.page.size()), QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    for (int y = 0; y < image.height(); ++y) {
        const auto &row = c.page[y];
        std::memcpy(image.scanLine(y), row.bits.constData(), size_t(row.bits.size()));
    }
    c.page.clear();
    // Numbering starts at page-0001.png, and a failed write still uses up its number.
    const QString file =
        QDir(m_options.outDir).filePath(QStringLiteral("page-%1.png").arg(++m_pages, 4, 10, QLatin1Char('0')));
    // Written aside and renamed when complete: whoever watches the folder
    // never sees half a page.
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly) && image.save(&out, "PNG") && out.commit())
        say(QStringLiteral("page %1 (%2 x %3 dots)").arg(file).arg(image.width()).arg(image.height()));
    else
        say(QStringLiteral("cannot write %1").arg(file));
}

void VirtualPrinter::kick(int pin, int onTicks, int offTicks) {
    const QString line = QStringLiteral("kick %1 %2 %3").arg(pin).arg(onTicks).arg(offTicks);
    // Append mode keeps earlier kicks; the bytes 0, 25, 250 add the line "kick 0 25 250".
    QFile log(QDir(m_options.outDir).filePath(QStringLiteral("drawer-kicks.txt")));
    if (log.open(QIODevice::Append | QIODevice::Text) && log.write((line + QLatin1Char('\n')).toUtf8()) > 0)
        say(QStringLiteral("drawer ") + line);
    else
        say(QStringLiteral("cannot record the drawer kick"));
}

void VirtualPrinter::drop(Connection *c) {
    if (!c->page.isEmpty())
        say(QStringLiteral("connection closed before the cut; %1 rows discarded").arg(c->page.size()));
    for (auto it = m_open.begin(); it != m_open.end(); ++it)
        if (it->get() == c) {
            // Deleted later because this runs inside the socket's own disconnected signal.
            c->socket->deleteLater();
            // Frees c and invalidates the iterator, hence the immediate return.
            m_open.erase(it);
            return;
        }
}

} // namespace tolvi::sandbox
