// SPDX-License-Identifier: Apache-2.0
#include "core/resources/api/data_source.h"

#include "generated/s.h"

namespace tolvi {

namespace ResponseMessage {
// Maps each failure kind to a numeric code, a translated message and a plain name. The message
// functions ask currentS() on every call and keep nothing, so a text follows the language in force
// at that moment. getFailure() is where the parts meet: it picks the message in its own switch,
// takes the number from code() and returns both as a Failure. A Failure already built keeps its
// old text after a language change. A new kind has to be added to both switches and, at the same
// position as in the enum, to the name table.
QString success() {
    return currentS().responseSuccess();
}
QString noContent() {
    return currentS().responseNoContent();
}
QString multipleChoices() {
    return currentS().responseMultipleChoices();
}
QString movedPermanently() {
    return currentS().responseMovedPermanently();
}
QString badRequest() {
    return currentS().responseBadRequest();
}
QString forbidden() {
    return currentS().responseForbidden();
}
QString unauthorized() {
    return currentS().responseUnauthorized();
}
QString paymentRequired() {
    return currentS().responsePaymentRequired();
}
QString notFound() {
    return currentS().responseNotFound();
}
QString methodNotAllowed() {
    return currentS().responseMethodNotAllowed();
}
QString badGateway() {
    return currentS().responseBadGateway();
}
QString serviceUnavailable() {
    return currentS().responseServiceUnavailable();
}
QString internalServerError() {
    return currentS().responseInternalServerError();
}
// From here on the kinds have no HTTP status behind them; their codes are negative, from -1 to -7,
// and so cannot collide with a real status.
QString connectionTimeout() {
    return currentS().responseConnectionTimeout();
}
QString cancel() {
    return currentS().responseCancel();
}
QString receiveTimeout() {
    return currentS().responseReceiveTimeout();
}
QString sendTimeout() {
    return currentS().responseSendTimeout();
}
QString cacheError() {
    return currentS().responseCacheError();
}
QString noInternetConnection() {
    return currentS().responseNoInternetConnection();
}
QString kDefault() {
    return currentS().responseKDefault();
}
} // namespace ResponseMessage

// Neither switch has a default label, which lets a compiler with switch warnings enabled point out
// a kind that was added to the enum but not here.
int DataSourceExtension::code(DataSource source) {
    switch (source) {
    case DataSource::success: return ResponseCode::success;
    case DataSource::noContent: return ResponseCode::noContent;
    case DataSource::multipleChoices: return ResponseCode::multipleChoices;
    case DataSource::movedPermanently: return ResponseCode::movedPermanently;
    case DataSource::badRequest: return ResponseCode::badRequest;
    // The enum order is not numeric: forbidden (403) stands before unauthorized (401), so a code
    // cannot be worked out from the enum's position.
    case DataSource::forbidden: return ResponseCode::forbidden;
    case DataSource::unauthorized: return ResponseCode::unauthorized;
    case DataSource::paymentRequired: return ResponseCode::paymentRequired;
    case DataSource::notFound: return ResponseCode::notFound;
    case DataSource::methodNotAllowed: return ResponseCode::methodNotAllowed;
    case DataSource::badGateway: return ResponseCode::badGateway;
    case DataSource::serviceUnavailable: return ResponseCode::serviceUnavailable;
    case DataSource::internalServerError: return ResponseCode::internalServerError;
    case DataSource::connectionTimeout: return ResponseCode::connectionTimeout;
    case DataSource::cancel: return ResponseCode::cancel;
    case DataSource::receiveTimeout: return ResponseCode::receiveTimeout;
    case DataSource::sendTimeout: return ResponseCode::sendTimeout;
    case DataSource::cacheError: return ResponseCode::cacheError;
    case DataSource::noInternetConnection: return ResponseCode::noInternetConnection;
    case DataSource::kDefault: return ResponseCode::kDefault;
    }
    // Reached only by a value outside the enumerators, such as a cast integer; it gets the code of
    // kDefault, -7.
    return ResponseCode::kDefault;
}

// For notFound, the switch fetches the translated text and code() gives 404, so the result is
// Failure{404, text}. Only the message of the requested kind is looked up.
Failure DataSourceExtension::getFailure(DataSource source) {
    QString message;
    switch (source) {
    case DataSource::success: message = ResponseMessage::success(); break;
    case DataSource::noContent: message = ResponseMessage::noContent(); break;
    case DataSource::multipleChoices: message = ResponseMessage::multipleChoices(); break;
    case DataSource::movedPermanently: message = ResponseMessage::movedPermanently(); break;
    case DataSource::badRequest: message = ResponseMessage::badRequest(); break;
    case DataSource::forbidden: message = ResponseMessage::forbidden(); break;
    case DataSource::unauthorized: message = ResponseMessage::unauthorized(); break;
    case DataSource::paymentRequired: message = ResponseMessage::paymentRequired(); break;
    case DataSource::notFound: message = ResponseMessage::notFound(); break;
    case DataSource::methodNotAllowed: message = ResponseMessage::methodNotAllowed(); break;
    case DataSource::badGateway: message = ResponseMessage::badGateway(); break;
    case DataSource::serviceUnavailable: message = ResponseMessage::serviceUnavailable(); break;
    case DataSource::internalServerError: message = ResponseMessage::internalServerError(); break;
    case DataSource::connectionTimeout: message = ResponseMessage::connectionTimeout(); break;
    case DataSource::cancel: message = ResponseMessage::cancel(); break;
    case DataSource::receiveTimeout: message = ResponseMessage::receiveTimeout(); break;
    case DataSource::sendTimeout: message = ResponseMessage::sendTimeout(); break;
    case DataSource::cacheError: message = ResponseMessage::cacheError(); break;
    case DataSource::noInternetConnection: message = ResponseMessage::noInternetConnection(); break;
    case DataSource::kDefault: message = ResponseMessage::kDefault(); break;
    }
    // The code comes from code() rather than from the switch above, so the numbers are kept in one
    // mapping.
    return Failure{code(source), message};
}

// Gives the enumerator's own spelling, which is not translated and so stays the same in every
// language, unlike the message.
QString dataSourceName(DataSource source) {
    // Indexed by the enum's value, so the entries must stand in declaration order. Inserting a
    // kind in the enum alone would shift the name of each kind after it.
    static const char *const names[] = {
        "success",
        "noContent",
        "multipleChoices",
        "movedPermanently",
        "badRequest",
        "forbidden",
        "unauthorized",
        "paymentRequired",
        "notFound",
        "methodNotAllowed",
        "badGateway",
        "serviceUnavailable",
        "internalServerError",
        "connectionTimeout",
        "cancel",
        "receiveTimeout",
        "sendTimeout",
        "cacheError",
        "noInternetConnection",
        "kDefault",
    };
    // notFound is the ninth enumerator, value 8, and so picks names[8]. Only declared enumerators
    // are valid here, as the index is used without a check.
    return QString::fromLatin1(names[static_cast<int>(source)]);
}

} // namespace tolvi
