// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/resources/api/data_source.h"
#include "core/resources/api/failure.h"
#include "core/service/transport_error.h"

#include <exception>

namespace tolvi {

// Turns what a backend call threw into the Failure shown to the cashier.
class ErrorHandler {
public:
    Failure failure;

    // A transport error is classified by its kind (and, for a bad response,
    // by its status and body); anything else is the default failure.
    static ErrorHandler handle(const TransportError &error);
    static ErrorHandler handle(const std::exception_ptr &error);

    // By kind: the three time-outs and cancel give their own failures; a bad
    // response gives Failure(status, body "message", else body "Message",
    // else empty text); anything else the default failure.
    static Failure _handleError(const TransportError &error);

    // The text of `key` in the body when the body is a JSON object and the
    // field holds text; none otherwise.
    static std::optional<QString> bodyText(const HttpResponseData &response, const char *key);
};

} // namespace tolvi
