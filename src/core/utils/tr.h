// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "generated/s.h"

#include <QString>

#include <functional>
#include <type_traits>

namespace tolvi {

// A text that follows the interface language: a text of the lookup
// (Tr(&S::login)), a function of the lookup, or a fixed text. Controls keep
// a Tr and ask it again when the language changes.
class Tr {
public:
    using Member = QString (S::*)() const;

    Tr() = default;
    Tr(Member member) : m_fn([member](const S &s) { return (s.*member)(); }) {}
    template <typename F>
    requires std::is_invocable_r_v<QString, F, const S &> Tr(F fn) : m_fn(std::move(fn)) {}
    Tr(const QString &fixed) : m_fn([fixed](const S &) { return fixed; }) {}
    Tr(const char *fixed) : Tr(QString::fromUtf8(fixed)) {}

    QString operator()() const { return m_fn ? m_fn(currentS()) : QString(); }
    QString text() const { return (*this)(); }
    bool isEmpty() const { return !m_fn; }

private:
    std::function<QString(const S &)> m_fn;
};

} // namespace tolvi
