// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/resources/api/failure.h"

#include <QString>

namespace tolvi {

// The closed list of failure kinds, in declaration order.
enum class DataSource {
    success,
    noContent,
    multipleChoices,
    movedPermanently,
    badRequest,
    forbidden,
    unauthorized,
    paymentRequired,
    notFound,
    methodNotAllowed,
    badGateway,
    serviceUnavailable,
    internalServerError,
    connectionTimeout,
    cancel,
    receiveTimeout,
    sendTimeout,
    cacheError,
    noInternetConnection,
    kDefault,
};

// The code of each kind: an HTTP status or a negative code.
namespace ResponseCode {
inline constexpr int success = 200;
inline constexpr int noContent = 204;
inline constexpr int multipleChoices = 300;
inline constexpr int movedPermanently = 301;
inline constexpr int badRequest = 400;
inline constexpr int forbidden = 403;
inline constexpr int unauthorized = 401;
inline constexpr int paymentRequired = 402;
inline constexpr int notFound = 404;
inline constexpr int methodNotAllowed = 405;
inline constexpr int badGateway = 502;
inline constexpr int serviceUnavailable = 503;
inline constexpr int internalServerError = 500;
inline constexpr int connectionTimeout = -1;
inline constexpr int cancel = -2;
inline constexpr int receiveTimeout = -3;
inline constexpr int sendTimeout = -4;
inline constexpr int cacheError = -5;
inline constexpr int noInternetConnection = -6;
inline constexpr int kDefault = -7;
} // namespace ResponseCode

// The message of each kind, in the language shown at the moment of asking.
namespace ResponseMessage {
QString success();
QString noContent();
QString multipleChoices();
QString movedPermanently();
QString badRequest();
QString forbidden();
QString unauthorized();
QString paymentRequired();
QString notFound();
QString methodNotAllowed();
QString badGateway();
QString serviceUnavailable();
QString internalServerError();
QString connectionTimeout();
QString cancel();
QString receiveTimeout();
QString sendTimeout();
QString cacheError();
QString noInternetConnection();
QString kDefault();
} // namespace ResponseMessage

struct DataSourceExtension {
    // The Failure of a kind: its code and its message in the current language.
    static Failure getFailure(DataSource source);
    static int code(DataSource source);
};

QString dataSourceName(DataSource source);

} // namespace tolvi
