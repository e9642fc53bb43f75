// SPDX-License-Identifier: Apache-2.0
// The ISO 8601 reader. What it accepts must come back the same through the
// writer: the written text reads as the same time.

#include "fuzz_support.h"

#include "core/shared/json/date_time.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    tolvi::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace tolvi;
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    const std::optional<DateTime> time = DateTime::tryParse(text);
    try {
        (void)DateTime::fromJson(Json(toStd(text)));
    } catch (const DecodeError &) {
    }
    if (!time)
        return 0;
    const QString written = time->toIso8601();
    const std::optional<DateTime> again = DateTime::tryParse(written);
    if (!again || *again != *time) {
        std::fprintf(stderr, "read %s, wrote %s, which reads %s\n", qPrintable(text), qPrintable(written),
                     again ? qPrintable(again->toIso8601()) : "as nothing");
        std::abort();
    }
    (void)time->microsecondsSinceEpoch();
    (void)time->toUtc().toIso8601();
    (void)time->toLocal().toIso8601();
    (void)time->toQDateTime();
    return 0;
}
