// SPDX-License-Identifier: Apache-2.0
#include "features/more_items/presentation/pages/language_view.h"

#include "core/helpers/cache_helper.h"
#include "core/shared/widgets/text_label.h"
#include "core/utils/app_colors.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/logger.h"
#include "features/more_items/presentation/widgets/items_app_bar.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tolvi {

// Offers two languages as radio buttons and applies a choice as soon as it is clicked. choose()
// first passes the language to m_setLocale, then stores its code through CacheHelper, and last
// calls refresh(). That sets the marks from AppLocale::current(), so they show the language in
// force rather than the button clicked.
LanguageView::LanguageView(SetLocale setLocale, QWidget *parent) : Page(parent), m_setLocale(std::move(setLocale)) {
    setObjectName(QStringLiteral("languageView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ItemsAppBar(&S::languageTitle, Qt::white, AppColors::text, this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 12);
    body->setSpacing(4);
    // Each name is written in its own language and not taken from S, so it reads the same
    // whichever language is in force.
    m_english = new QRadioButton(QStringLiteral("English"), this);
    m_english->setObjectName(QStringLiteral("englishRow"));
    m_arabic = new QRadioButton(QStringLiteral("العربية"), this);
    m_arabic->setObjectName(QStringLiteral("arabicRow"));
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    for (QRadioButton *row : {m_english, m_arabic}) {
        row->setAccessibleName(row->text());
        row->setMinimumHeight(48);
        row->setCursor(Qt::PointingHandCursor);
        row->setStyleSheet(QStringLiteral("QRadioButton { spacing: 16px; }"
                                          "QRadioButton::indicator { width: 20px; height: 20px; }"));
        group->addButton(row);
        body->addWidget(row);
    }
    body->addStretch(1);
    column->addLayout(body, 1);
    // clicked comes from a user's action, whereas toggled would also fire on setChecked() in
    // refresh() and lead back into choose().
    connect(m_english, &QRadioButton::clicked, this, [this] { choose(Language::English); });
    connect(m_arabic, &QRadioButton::clicked, this, [this] { choose(Language::Arabic); });
    refresh();
}

void LanguageView::choose(Language language) {
    if (m_setLocale)
        m_setLocale(language);
    // Storing comes after the switch, so a failure here is logged and the page carries on.
    try {
        CacheHelper::changeAppLang(AppLocale::codeOf(language));
    } catch (const std::exception &e) {
        Log::error(QStringLiteral("language: the choice was not stored: ") + QString::fromUtf8(e.what()));
    }
    refresh();
}

void LanguageView::refresh() {
    const TextStyle style = CustomTextStyle::kTextStyleF16();
    for (QRadioButton *row : {m_english, m_arabic})
        applyTextStyle(row, style);
    const bool arabic = AppLocale::current() == Language::Arabic;
    // In an exclusive group the checked button ignores setChecked(false); checking the other one
    // is what clears it.
    m_english->setChecked(!arabic);
    m_arabic->setChecked(arabic);
}

} // namespace tolvi
