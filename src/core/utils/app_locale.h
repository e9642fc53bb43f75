// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>
#include <QString>

namespace tolvi {

enum class Language { English, Arabic };

// The language the interface shows right now. The root changes it; screens
// and code without a screen (failure messages, receipts) read it. The
// composition root puts the program's in place as ProcessWide<AppLocale>; a
// test may put a fresh one of its own for a scope (English until changed).
class AppLocale : public QObject {
    Q_OBJECT
public:
    AppLocale() = default;

    // The locale in place (ProcessWide<AppLocale>::require()).
    static AppLocale &instance();

    static Language current() { return instance().m_language; }
    static QString code() { return codeOf(current()); }
    static QString codeOf(Language language) {
        return language == Language::Arabic ? QStringLiteral("ar") : QStringLiteral("en");
    }
    // "ar" gives Arabic; any other code English.
    static Language fromCode(const QString &code) {
        return code == QLatin1String("ar") ? Language::Arabic : Language::English;
    }
    static bool isRightToLeft() { return current() == Language::Arabic; }

    void setLanguage(Language language);

Q_SIGNALS:
    void languageChanged(tolvi::Language language);

private:
    Language m_language = Language::English;
};

} // namespace tolvi
