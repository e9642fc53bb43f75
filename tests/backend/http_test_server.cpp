// SPDX-License-Identifier: Apache-2.0
#include "http_test_server.h"

#include <QTcpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace tolvi::test {

// Provides two loopback servers for tests of HTTP code. HttpTestServer cuts complete requests out
// of each connection's bytes, records them and writes back what its responder answers; the
// recorded headers are looked up without regard to case. SilentListener works on plain sockets and
// accepts no connection, so a client gets no reply from it, and fillBacklog() takes up room in its
// queue. Both constructors throw when they cannot listen.
QList<QByteArray> RecordedRequest::headerValues(const QByteArray &name) const {
    QList<QByteArray> values;
    for (const auto &[n, v] : headers) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            values << v;
    }
    return values;
}

// A repeated header gives its first value. An absent header gives nullopt, while one sent without
// a value gives an empty array.
std::optional<QByteArray> RecordedRequest::header(const QByteArray &name) const {
    const auto values = headerValues(name);
    return values.isEmpty() ? std::nullopt : std::optional<QByteArray>(values.first());
}

HttpTestServer::HttpTestServer() {
    // Set before listening, so that a test which chooses no response still gets an answer.
    respondWith(CannedResponse{});
    // Port 0 lets the system pick a free port, so servers can run side by side; url() reports the
    // one chosen.
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("test server: cannot listen");
    connect(&m_server, &QTcpServer::newConnection, this, &HttpTestServer::onConnection);
}

QUrl HttpTestServer::url(const QString &path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

void HttpTestServer::onConnection() {
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // One buffer per connection, shared with the lambda so that a half-received request
        // survives until the next readyRead.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            // One read may bring several requests or a part of one, so this loops until the rest
            // of the buffer is incomplete.
            for (;;) {
                const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
                if (headerEnd < 0)
                    return;
                const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
                RecordedRequest request;
                const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
                request.method = requestLine.value(0);
                request.target = requestLine.value(1);
                qsizetype length = 0;
                for (qsizetype i = 1; i < lines.size(); ++i) {
                    const QByteArray line = lines[i].trimmed();
                    const qsizetype colon = line.indexOf(':');
                    if (colon <= 0)
                        continue;
                    const QByteArray name = line.left(colon);
                    const QByteArray value = line.mid(colon + 1).trimmed();
                    request.headers.append({name, value});
                    if (name.compare("content-length", Qt::CaseInsensitive) == 0)
                        length = value.toLongLong();
                }
                // With the blank line found at 50 and a length of 10, the request needs 64 bytes.
                // At 60 this waits, and the headers are parsed afresh on the next read.
                if (buffer->size() < headerEnd + 4 + length)
                    return;
                request.body = buffer->mid(headerEnd + 4, length);
                buffer->remove(0, headerEnd + 4 + length);
                m_requests.append(request);
                const CannedResponse response = m_responder(request);
                // The request stays recorded but gets no answer, and the connection is left open.
                if (response.silent)
                    continue;
                QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n";
                if (!response.contentType.isEmpty())
                    out += "Content-Type: " + response.contentType + "\r\n";
                for (const auto &[name, value] : response.headers)
                    out += name + ": " + value + "\r\n";
                out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n" + response.body;
                socket->write(out);
            }
        });
    }
}

SilentListener::SilentListener() {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    // Backlog 0 asks for the shortest queue of waiting connections, which fillBacklog() then
    // occupies.
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || ::listen(m_fd, 0) != 0)
        throw std::runtime_error("silent listener: cannot listen");
    // The port was left to the system, so the number it chose is read back from the socket.
    socklen_t len = sizeof addr;
    ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&addr), &len);
    m_port = ntohs(addr.sin_port);
}

SilentListener::~SilentListener() {
    for (int fd : m_clients)
        ::close(fd);
    ::close(m_fd);
}

QUrl SilentListener::url(const QString &path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

void SilentListener::fillBacklog() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(m_port);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0)
        throw std::runtime_error("silent listener: cannot fill the backlog");
    // Kept open until the destructor, because closing it would give up its place in the queue.
    m_clients << fd;
}

} // namespace tolvi::test
