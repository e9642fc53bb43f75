// SPDX-License-Identifier: Apache-2.0
#include "core/utils/log_categories.h"

#include <QStringList>

#include <optional>

// Defines the log categories and turns the configuration file's switches into Qt filter rules.
// rulesFromSettings() tests each key against categoryNames() and each value with switchValue(),
// and gives text that setFilterRules() can take. The names stand both here and in categoryNames(),
// so a new category needs an entry in each.
Q_LOGGING_CATEGORY(lcProgram, "tolvi.program")
Q_LOGGING_CATEGORY(lcDeveloper, "tolvi.developer")
Q_LOGGING_CATEGORY(lcRoute, "tolvi.route")
Q_LOGGING_CATEGORY(lcState, "tolvi.state")
Q_LOGGING_CATEGORY(lcHttp, "tolvi.http")
Q_LOGGING_CATEGORY(lcStore, "tolvi.store")

namespace tolvi::Log {

const QStringList &categoryNames() {
    static const QStringList names{QStringLiteral("program"), QStringLiteral("developer"), QStringLiteral("route"),
                                   QStringLiteral("state"),   QStringLiteral("http"),      QStringLiteral("store")};
    return names;
}

namespace {
// Has three answers: an empty optional means the text is no switch at all, which differs from
// "off".
std::optional<bool> switchValue(const QString &text) {
    const QString v = text.trimmed().toLower();
    if (v == u"true" || v == u"on" || v == u"yes" || v == u"1")
        return true;
    if (v == u"false" || v == u"off" || v == u"no" || v == u"0")
        return false;
    return std::nullopt;
}
} // namespace

QString rulesFromSettings(const QList<std::pair<QString, QString>> &settings) {
    QStringList rules;
    for (const auto &[key, value] : settings) {
        const QString name = key.trimmed().toLower();
        const std::optional<bool> on = switchValue(value);
        if (!categoryNames().contains(name) || !on)
            continue;
        // The key " State " with the value "OFF" gives "tolvi.state=false".
        rules << QStringLiteral("tolvi.%1=%2").arg(name, *on ? QStringLiteral("true") : QStringLiteral("false"));
    }
    // The order of the settings is kept; for a key given twice, Qt lets the later rule win.
    return rules.join(QLatin1Char('\n'));
}

void setFilterRules(const QString &rules) {
    // Each call replaces the rules set by the one before, so pass the full set at once.
    QLoggingCategory::setFilterRules(rules);
}

} // namespace tolvi::Log
