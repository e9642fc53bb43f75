// SPDX-License-Identifier: Apache-2.0
#include "features/main/home/presentation/widgets/menu_freshness_bar.h"

#include "core/shared/widgets/text_label.h"
#include "core/utils/app_colors.h"
#include "core/utils/async.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/date_format.h"
#include "core/utils/icons.h"
#include "features/main/home/presentation/manager/menu_cubit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace tolvi {

namespace {

// Two arrows chasing each other round a circle.
const QString kRefreshOutline = QStringLiteral("<path d='M20 12a8 8 0 1 1-2.4-5.7'/><path d='M20 4v5h-5'/>");

// The date and time read left to right also inside an Arabic line (a
// left-to-right isolate), so that "AM" stays after the time.
QString whenText(const std::optional<QDateTime> &loadedAt) {
    // The date must be set, since it is dereferenced unchecked; loadedText tests it before
    // calling. It is turned into local time for display.
    return QChar(0x2066) + DateExtensions::stringFormat(loadedAt->toLocalTime(), DateFormatType::shortDateTime) +
           QChar(0x2069);
}

QString loadedText(const S &s, const std::optional<QDateTime> &loadedAt) {
    return loadedAt ? s.menuLoadedAt().arg(whenText(loadedAt)) : s.menuLoadedUnknown();
}

} // namespace

MenuFreshnessBar::MenuFreshnessBar(MenuCubit *menu, QWidget *parent) : QWidget(parent), m_menu(menu) {
    setObjectName(QStringLiteral("menuFreshnessBar"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("menuStatus"));
    m_status->setWordWrap(true);
    // The status can contain a failure message, and plain text keeps anything in it that looks
    // like markup from being interpreted.
    m_status->setTextFormat(Qt::PlainText);
    m_refresh = new QToolButton(this);
    m_refresh->setObjectName(QStringLiteral("refreshMenuButton"));
    m_refresh->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_refresh->setAutoRaise(true);
    m_refresh->setCursor(Qt::PointingHandCursor);
    m_refresh->setFocusPolicy(Qt::StrongFocus);
    row->addWidget(m_status, 1);
    row->addWidget(m_refresh, 0, Qt::AlignVCenter);
    connect(m_refresh, &QToolButton::clicked, this, [this] {
        // The outcome is not handled here: it comes back as a new state through the changed
        // signal, which runs render.
        if (m_menu)
            spawn(m_menu->refresh());
    });
    if (m_menu)
        connect(m_menu, &StateHolderBase::changed, this, &MenuFreshnessBar::render);
    // Sets the button texts and ends in render, so a state reached before the bar was built is
    // shown as well.
    refresh();
}

QString MenuFreshnessBar::statusText() const {
    if (!m_menu)
        return {};
    const S &s = currentS();
    const auto &state = m_menu->state();
    if (const auto *failed = std::get_if<MenuStates::Failed>(&state)) {
        const QString failure = s.menuRefreshFailed().arg(failed->failure.message);
        // After a failure the earlier menu may still be in use, so its date follows the message
        // when known; without a date the message stands alone.
        return failed->loadedAt ? failure + QLatin1Char(' ') + loadedText(s, failed->loadedAt) : failure;
    }
    if (std::holds_alternative<MenuStates::Refreshing>(state))
        return s.menuRefreshing();
    if (const auto *refreshed = std::get_if<MenuStates::Refreshed>(&state))
        return s.menuRefreshed().arg(whenText(refreshed->loadedAt));
    // Idle is the only state left at this point. std::get throws for any other, so a new kind of
    // state needs its own branch above.
    const auto &idle = std::get<MenuStates::Idle>(state);
    // Before the first load has filled the cache there is nothing to date.
    return idle.cached ? loadedText(s, idle.loadedAt) : QString();
}

// Runs on every state change and at the end of refresh, and derives everything from the current
// state, so nothing from the previous state lingers.
void MenuFreshnessBar::render() {
    const bool failed = m_menu && m_menu->is<MenuStates::Failed>();
    const bool running = m_menu && m_menu->is<MenuStates::Refreshing>();
    applyTextStyle(m_status, CustomTextStyle::kTextStyleF12()
                                 .withWeight(failed ? 600 : 400)
                                 .withColor(failed ? AppColors::errorRed : AppColors::tertiaryDarkGrey));
    const QString text = statusText();
    m_status->setText(text);
    m_status->setAccessibleName(text);
    // While a refresh runs the button is disabled, so a second click cannot start another; without
    // a menu holder it stays disabled.
    const bool enabled = m_menu && !running;
    m_refresh->setEnabled(enabled);
    // Greyed while a refresh runs.
    const QColor ink = enabled ? AppColors::brandDark : AppColors::grey(500);
    // The colour is part of the pixmap, so the icon has to be drawn again whenever the ink
    // changes.
    m_refresh->setIcon(QIcon(outlinePixmap(kRefreshOutline, ink, 20, devicePixelRatioF())));
    applyTextStyle(m_refresh, CustomTextStyle::kTextStyleF13().withWeight(600).withColor(ink));
}

// Only the language-dependent button texts are set here; render then rebuilds the status, whose
// wording depends on both language and state.
void MenuFreshnessBar::refresh() {
    const S &s = currentS();
    m_refresh->setText(s.menuRefresh());
    m_refresh->setAccessibleName(s.menuRefresh());
    m_refresh->setToolTip(s.menuRefresh());
    m_refresh->setIconSize(QSize(20, 20));
    render();
}

} // namespace tolvi
