// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QCoroTask>
#include <QEventLoop>

#include <exception>
#include <optional>

namespace tolvi::test {

// Runs a task to its end in a local event loop and answers its value, or
// rethrows what it threw (QCoro::waitFor needs a default-constructible value
// and loses exceptions).
template <typename T> T awaitTask(QCoro::Task<T> task) {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
    auto runner = [&]() -> QCoro::Task<> {
        try {
            value.emplace(co_await std::move(task));
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    QCoro::Task<> running = runner();
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    return std::move(*value);
}

// Runs a task without a value to its end, as awaitTask does.
inline void runTask(QCoro::Task<> task) {
    awaitTask([&]() -> QCoro::Task<int> {
        co_await std::move(task);
        co_return 0;
    }());
}

} // namespace tolvi::test
