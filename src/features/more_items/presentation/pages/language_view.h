// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/ui/page.h"
#include "core/utils/app_locale.h"

#include <functional>

class QRadioButton;

namespace tolvi {

// The display language: two rows, "English" and "العربية" (the same in
// both languages), the current language marked. Choosing a row switches the
// whole application at once (through `setLocale`, the root's switch) and
// stores the choice for the next start. The screen stays open.
class LanguageView : public Page {
    Q_OBJECT
public:
    using SetLocale = std::function<void(Language)>;
    explicit LanguageView(SetLocale setLocale, QWidget *parent = nullptr);
    QRadioButton *englishRow() const { return m_english; }
    QRadioButton *arabicRow() const { return m_arabic; }
    void refresh() override;

private:
    void choose(Language language);

    SetLocale m_setLocale;
    QRadioButton *m_english;
    QRadioButton *m_arabic;
};

} // namespace tolvi
