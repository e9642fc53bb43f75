// SPDX-License-Identifier: Apache-2.0
#include "core/service/error_handler.h"

namespace tolvi {

// Turns a failed backend call into a Failure. A caught exception is rethrown to learn its type,
// and a TransportError goes on to _handleError, which looks a failure up by kind or builds one
// from the status and the text that bodyText finds. No state is kept between calls, and anything
// else ends as the default failure.
std::optional<QString> ErrorHandler::bodyText(const HttpResponseData &response, const char *key) {
    const Json *body = response.json();
    if (!body || !body->is_object())
        return std::nullopt;
    const auto it = body->find(key);
    if (it == body->end() || !it->is_string())
        return std::nullopt;
    return toQString(it->get<std::string>());
}

Failure ErrorHandler::_handleError(const TransportError &error) {
    switch (error.kind()) {
    case TransportErrorKind::connectionTimeout: return DataSourceExtension::getFailure(DataSource::connectionTimeout);
    case TransportErrorKind::sendTimeout: return DataSourceExtension::getFailure(DataSource::sendTimeout);
    case TransportErrorKind::receiveTimeout: return DataSourceExtension::getFailure(DataSource::receiveTimeout);
    case TransportErrorKind::badResponse: {
        if (!error.response())
            return DataSourceExtension::getFailure(DataSource::kDefault);
        const HttpResponseData &response = *error.response();
        // A field that is absent or not text falls through to the next name: status 422 with
        // {"message": 5, "Message": "No stock"} gives Failure{422, "No stock"}. An empty "message"
        // counts as found and wins.
        QString message = bodyText(response, "message").value_or(bodyText(response, "Message").value_or(QString()));
        return Failure{response.statusCode, message};
    }
    case TransportErrorKind::cancel: return DataSourceExtension::getFailure(DataSource::cancel);
    case TransportErrorKind::badCertificate:
    case TransportErrorKind::connectionError:
    case TransportErrorKind::unknown: return DataSourceExtension::getFailure(DataSource::kDefault);
    }
    return DataSourceExtension::getFailure(DataSource::kDefault);
}

ErrorHandler ErrorHandler::handle(const TransportError &error) {
    return ErrorHandler{_handleError(error)};
}

ErrorHandler ErrorHandler::handle(const std::exception_ptr &error) {
    try {
        // std::rethrow_exception needs a non-null pointer; a null one drops to the default failure
        // below.
        if (error)
            std::rethrow_exception(error);
    } catch (const TransportError &e) {
        return handle(e);
    } catch (...) {
    }
    return ErrorHandler{DataSourceExtension::getFailure(DataSource::kDefault)};
}

} // namespace tolvi
