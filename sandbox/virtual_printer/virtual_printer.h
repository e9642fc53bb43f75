// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QObject>
#include <QTcpServer>
#include <QVector>

#include <memory>

class QTcpSocket;

namespace tolvi::sandbox {

// What the printer does wrong, for the first `faultJobs` connections. A
// faulty connection opens no drawer either.
enum class PrinterFault {
    None,
    NoPaper, // answers every status request with "roll paper end" and prints nothing
    Slow,    // reads nothing for `slowMs` after a connection opens
    Drop     // closes the connection in the middle of the first job (at a drawer kick)
};

struct PrinterOptions {
    QString outDir;
    PrinterFault fault = PrinterFault::None;
    int faultJobs = 1;
    int slowMs = 10000;
    int dropAfterBytes = 2048; // job bytes taken before "drop" closes the connection
};

// A receipt printer that takes ESC/POS over TCP: initialise (ESC @), raster
// pictures (GS v 0), feeds (LF, ESC d, ESC J), cuts (GS V) and the real-time
// status request (DLE EOT n), and the cash drawer kick (ESC p m t1 t2),
// each recorded as a line "kick m t1 t2" in drawer-kicks.txt. Each cut writes the page above it as
// page-NNNN.png, one dot per pixel, as wide as the widest picture on it.
class VirtualPrinter : public QObject {
    Q_OBJECT
public:
    explicit VirtualPrinter(PrinterOptions options, QObject *parent = nullptr);
    ~VirtualPrinter() override;

    bool listen(quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

private:
    struct Connection;

    void accept();
    void process(Connection &c);
    // Interprets as many whole commands as the buffer holds; false when the
    // connection must close.
    bool interpret(Connection &c);
    void feed(Connection &c, int dots);
    void cut(Connection &c);
    void kick(int pin, int onTicks, int offTicks);
    void drop(Connection *c);

    PrinterOptions m_options;
    QTcpServer m_server;
    int m_connections = 0;
    int m_pages = 0;
    std::vector<std::unique_ptr<Connection>> m_open;
};

} // namespace tolvi::sandbox
