// SPDX-License-Identifier: Apache-2.0
#include "fuzz_support.h"

#include "core/dependency_injection/core_objects.h"
#include "core/utils/app_config.h"
#include "core/utils/logger.h"

namespace tolvi::fuzz {

// Prepares the process for a fuzz target and wraps input bytes as a finished HTTP answer.
void setUp() {
    putCoreObjectsInPlace(AppConfig::builtIn());
    Log::setConsoleEnabled(false);
    Log::setFilePath(QString());
}

HttpResponseData answerWithBody(const QByteArray &body) {
    HttpResponseData answer;
    answer.statusCode = 200;
    answer.statusMessage = QStringLiteral("OK");
    // The body is carried both raw and decoded, so readers of either form see the same input.
    answer.rawBody = body;
    answer.data = decodeBody(body);
    return answer;
}

} // namespace tolvi::fuzz
