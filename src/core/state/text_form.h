// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QStringList>

#include <concepts>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace tolvi {

// The text form of values in state and record logs: "null" for an absent
// value, lists as "[a, b]", records through their own toText().
template <typename T>
concept HasToText = requires(const T &t) {
    { t.toText() } -> std::convertible_to<QString>;
};

inline QString toText(const QString &s) {
    return s;
}
// Needed for plain literals: without this overload a const char * would convert to bool before
// QString, and the text would come out as "true".
inline QString toText(const char *s) {
    return QString::fromUtf8(s);
}
inline QString toText(bool b) {
    return b ? QStringLiteral("true") : QStringLiteral("false");
}
template <typename T>
requires std::is_arithmetic_v<T> &&(!std::is_same_v<T, bool>)QString toText(T v) {
    // 17 significant digits are enough to read the same double back, at the price of long forms:
    // 0.1 is written as 0.10000000000000001.
    if constexpr (std::is_floating_point_v<T>)
        return QString::number(v, 'g', 17);
    else
        return QString::number(v);
}
template <HasToText T> QString toText(const T &t) {
    return t.toText();
}
template <typename T> QString toText(const std::optional<T> &o) {
    return o ? toText(*o) : QStringLiteral("null");
}
template <typename T> QString toText(const std::shared_ptr<T> &p) {
    return p ? toText(*p) : QStringLiteral("null");
}
// Each element goes through its own toText(), so the optionals 1 and none give "[1, null]", and an
// empty list gives "[]". Strings are not quoted: one element "a, b" looks like two.
template <typename T> QString toText(const std::vector<T> &list) {
    QString out(QLatin1Char('['));
    bool first = true;
    for (const auto &e : list) {
        if (!first)
            out += QLatin1String(", ");
        first = false;
        out += toText(e);
    }
    out += QLatin1Char(']');
    return out;
}

} // namespace tolvi
