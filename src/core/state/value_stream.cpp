// SPDX-License-Identifier: Apache-2.0
#include "core/state/value_stream.h"

namespace tolvi {

// Keeps at most one of value and error: add() clears the error and addError() the value, while the
// last accepted value survives both. Each then signals updated(), which calls the listeners again;
// after close() both do nothing.
TextStream::TextStream(QObject *parent) : QObject(parent) {}

void TextStream::add(const QString &value) {
    if (m_closed)
        return;
    m_value = value;
    m_lastValue = value;
    m_error.reset();
    Q_EMIT updated();
}

void TextStream::addError(const QString &error) {
    if (m_closed)
        return;
    m_error = error;
    m_value.reset();
    Q_EMIT updated();
}

void TextStream::close() {
    m_closed = true;
}

void TextStream::listen(QObject *context, std::function<void(const TextStream &)> listener) {
    // An update made during this first call does not reach the new listener, which is connected
    // only afterwards.
    listener(*this);
    connect(this, &TextStream::updated, context, [this, listener] { listener(*this); });
}

} // namespace tolvi
