// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/resources/api/data_source.h"
#include "core/service/connectivity.h"
#include "core/service/error_handler.h"
#include "core/service/transport_error.h"
#include "core/shared/json/json.h"
#include "core/shared/result.h"
#include "core/utils/logger.h"

#include <QCoroTask>

#include <type_traits>

namespace tolvi {

namespace detail {
template <typename Task> struct TaskValue;
template <typename T> struct TaskValue<QCoro::Task<T>> { using type = T; };

void logCaughtFailure(const QString &what, const Failure &failure);
} // namespace detail

// Runs one backend call and answers a Failure or its value, never a
// transport exception:
//   1. offline (Connectivity): the noInternetConnection failure, without
//      running the action;
//   2. the action's value on success;
//   3. a thrown transport error or Failure: its classification (ErrorHandler);
//   4. a success answer whose body does not decode (DecodeError): the
//      default failure, so that no screen waits for ever;
//   5. anything else thrown passes through.
// Every failure is logged at fatal level. `action` is a callable returning a
// QCoro::Task<T>; it is kept in the coroutine until the call ends.
template <typename Action, typename T = typename detail::TaskValue<std::invoke_result_t<Action &>>::type>
QCoro::Task<Result<T>> executeAndHandleError(Action action) {
    if (!Connectivity::instance().isOnline()) {
        const Failure failure = DataSourceExtension::getFailure(DataSource::noInternetConnection);
        detail::logCaughtFailure(QStringLiteral("no network connection; request not sent"), failure);
        co_return Result<T>::left(failure);
    }
    try {
        T value = co_await action();
        co_return Result<T>::right(std::move(value));
    } catch (const TransportError &e) {
        const Failure failure = ErrorHandler::handle(e).failure;
        detail::logCaughtFailure(e.toText(), failure);
        co_return Result<T>::left(failure);
    } catch (const FailureException &e) {
        const Failure failure = ErrorHandler::handle(std::current_exception()).failure;
        detail::logCaughtFailure(e.failure().toText(), failure);
        co_return Result<T>::left(failure);
    } catch (const Failure &thrown) {
        const Failure failure = ErrorHandler::handle(std::current_exception()).failure;
        detail::logCaughtFailure(thrown.toText(), failure);
        co_return Result<T>::left(failure);
    } catch (const DecodeError &e) {
        const Failure failure = DataSourceExtension::getFailure(DataSource::kDefault);
        detail::logCaughtFailure(QStringLiteral("the answer does not decode: ") + QString::fromUtf8(e.what()), failure);
        co_return Result<T>::left(failure);
    }
}

} // namespace tolvi
