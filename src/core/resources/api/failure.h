// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <stdexcept>

namespace tolvi {

// The outcome of a failed backend call: an HTTP status or a negative code of
// DataSource, and the message to show to the cashier.
struct Failure {
    int code = 0;
    QString message;

    bool operator==(const Failure &) const = default;
    QString toText() const { return QStringLiteral("Failure(code: %1, message: %2)").arg(code).arg(message); }
};

// A Failure thrown as an exception (the classifier maps it to kDefault).
class FailureException : public std::runtime_error {
public:
    explicit FailureException(Failure failure)
        : std::runtime_error(failure.toText().toStdString()), m_failure(std::move(failure)) {}
    const Failure &failure() const { return m_failure; }

private:
    Failure m_failure;
};

} // namespace tolvi
