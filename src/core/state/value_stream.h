// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace tolvi {

// A text value holder for input fields: it keeps the latest value or the
// latest error and hands it to every new listener at once, then each update.
class TextStream : public QObject {
    Q_OBJECT
public:
    explicit TextStream(QObject *parent = nullptr);

    void add(const QString &value);
    void addError(const QString &error);
    void close();

    bool hasValue() const { return m_value.has_value(); }
    bool hasError() const { return m_error.has_value(); }
    // The last value accepted (kept when an error follows it).
    std::optional<QString> lastValue() const { return m_lastValue; }
    std::optional<QString> value() const { return m_value; }
    std::optional<QString> error() const { return m_error; }
    bool isClosed() const { return m_closed; }

    // Calls listener now with the current content and again on each update,
    // as long as context lives.
    void listen(QObject *context, std::function<void(const TextStream &)> listener);

Q_SIGNALS:
    void updated();

private:
    std::optional<QString> m_value;
    std::optional<QString> m_error;
    std::optional<QString> m_lastValue;
    bool m_closed = false;
};

} // namespace tolvi
