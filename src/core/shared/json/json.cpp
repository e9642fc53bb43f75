// SPDX-License-Identifier: Apache-2.0
#include "core/shared/json/json.h"

namespace tolvi {

Json parseJson(const QByteArray &utf8) {
    try {
        return Json::parse(utf8.constBegin(), utf8.constEnd());
    } catch (const Json::exception &e) {
        // Json::exception is the base of the library's own errors, so callers need to catch only
        // DecodeError for malformed text.
        throw DecodeError(std::string("invalid JSON: ") + e.what());
    }
}

} // namespace tolvi
