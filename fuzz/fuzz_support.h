// SPDX-License-Identifier: Apache-2.0
#pragma once

// Shared by the libFuzzer targets: the input as Qt bytes, the set-up, and
// the JSON records exercised the way the program uses them.

#include "core/service/api_client.h"
#include "core/service/transport_error.h"
#include "core/shared/json/json.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace tolvi::fuzz {

inline QByteArray bytes(const uint8_t *data, size_t size) {
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// What every target starts with: the core's process-wide objects in place
// on the built-in configuration (the texts' language among them), and a
// quiet log: lines still go through the logger (its text makers run), but
// nowhere, no console, no file.
void setUp();

// A success answer carrying `body`, decoded as the HTTP client decodes it.
HttpResponseData answerWithBody(const QByteArray &body);

// Writes a decoded record back out as the program does (JSON and its log
// text), so the writers see every value a reader let through.
template <typename R> void writeBack(const R &record) {
    (void)dumpJson(record.toJson());
    if constexpr (requires { record.toText(); })
        (void)record.toText();
}

// Decodes `body` as one record of R and as a list of them, the two ways the
// backend's answers are read; a body of another shape may only end in
// DecodeError. The same text is then read as a cached entry is read: parsed
// on its own and handed to R::fromJson.
template <typename R> void decodeEveryWay(const QByteArray &body) {
    const HttpResponseData answer = answerWithBody(body);
    try {
        writeBack(ApiClient::decodeObject<R>(answer, "record"));
    } catch (const DecodeError &) {
    }
    try {
        for (const R &record : ApiClient::decodeList<R>(answer, "records"))
            writeBack(record);
    } catch (const DecodeError &) {
    }
    try {
        writeBack(R::fromJson(parseJson(body)));
    } catch (const DecodeError &) {
    }
}

} // namespace tolvi::fuzz
