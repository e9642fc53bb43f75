// SPDX-License-Identifier: Apache-2.0
// How the HTTP client judges an answer (status, headers, body, a time-out, a
// failed connection) and the failure the cashier is then shown.
//
// Input: byte 0 the time-out that ran out (none, connect, send, receive), byte
// 1 whether the connection failed, bytes 2-3 the status (0xffff: no answer),
// then header lines "Name: value\n" up to an empty line, then the body.

#include "fuzz_support.h"

#include "core/service/error_handler.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    tolvi::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace tolvi;
    if (size < 4)
        return 0;
    HttpExchange exchange;
    static constexpr std::optional<TransportErrorKind> timeouts[] = {
        std::nullopt, TransportErrorKind::connectionTimeout, TransportErrorKind::sendTimeout,
        TransportErrorKind::receiveTimeout};
    exchange.expired = timeouts[data[0] % 4];
    static constexpr TransportErrorKind networkKinds[] = {
        TransportErrorKind::unknown, TransportErrorKind::connectionError, TransportErrorKind::cancel,
        TransportErrorKind::badCertificate};
    exchange.connectionFailed = (data[1] & 1) != 0;
    exchange.networkErrorKind = networkKinds[(data[1] >> 1) % 4];
    exchange.networkErrorText = QStringLiteral("Connection refused");
    const int status = (data[2] << 8) | data[3];
    if (status != 0xffff)
        exchange.statusCode = status;
    exchange.reasonPhrase = "Reason";

    const QByteArray rest = fuzz::bytes(data + 4, size - 4);
    qsizetype at = 0;
    while (at < rest.size()) {
        qsizetype end = rest.indexOf('\n', at);
        if (end < 0)
            end = rest.size();
        const QByteArray line = rest.mid(at, end - at);
        at = end + 1;
        if (line.isEmpty())
            break;
        const qsizetype colon = line.indexOf(':');
        exchange.headers.append({line.left(colon < 0 ? line.size() : colon).trimmed(),
                                 colon < 0 ? QByteArray() : line.mid(colon + 1).trimmed()});
    }
    if (at < rest.size())
        exchange.body = rest.mid(at);

    HttpVerdict verdict = classifyExchange(std::move(exchange), 200, 299);
    if (!verdict.error) {
        // A success is always an answer; its body is read as records are.
        if (!verdict.response)
            std::abort();
        (void)headerValue(verdict.response->headers, "Content-Type");
        fuzz::decodeEveryWay<DeleteAccountModel>(verdict.response->rawBody);
        return 0;
    }
    HttpRequestData request;
    request.method = "GET";
    request.url = QUrl(QStringLiteral("http://127.0.0.1:1/api/Category/GetAllCategories"));
    const TransportError error(*verdict.error, request, std::move(verdict.response), std::nullopt, verdict.detail);
    (void)error.toText();
    const Failure failure = ErrorHandler::handle(error).failure;
    (void)failure.toText();
    (void)ErrorHandler::handle(std::make_exception_ptr(error)).failure;
    return 0;
}
