// SPDX-License-Identifier: Apache-2.0
#include "features/auth/login/presentation/widgets/backend_address_panel.h"

#include "core/dependency_injection/backend_module.h"
#include "core/dependency_injection/registry.h"
#include "core/shared/widgets/custom_btn.h"
#include "core/shared/widgets/custom_form_field.h"
#include "core/utils/app_colors.h"
#include "core/utils/app_config.h"
#include "core/utils/async.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/logger.h"
#include "core/utils/tr.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvi {

namespace {

// Long enough for a backend across the internet, short enough that a wrong
// address does not keep the owner waiting for a minute.
constexpr int kCheckTimeoutMs = 10000;

// Changes a copy of the label's own palette, so its other colour roles are kept.
void styleLabel(QLabel *label, const TextStyle &style) {
    label->setFont(style.font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, style.color);
    label->setPalette(palette);
}

} // namespace

// The constructor for normal use: it passes the real check and the real saving to the one below.
BackendAddressPanel::BackendAddressPanel(QWidget *parent)
    : BackendAddressPanel(
          [](QUrl url) {
              // The shorter limit wins: a configured 30000 ms gives 10000 ms, a configured 4000 ms
              // stays 4000 ms. It is read at each check, not once at construction.
              return checkBackendAddress(std::move(url), std::min(kCheckTimeoutMs, AppConfig::current().httpTimeoutMs));
          },
          &BackendAddressPanel::keepInConfiguration, parent) {}

// Both the check and the saving are handed in, so the panel can run without a network or a
// configuration file.
BackendAddressPanel::BackendAddressPanel(Checker check, Keeper keep, QWidget *parent)
    : QWidget(parent), m_check(std::move(check)), m_keep(std::move(keep)) {
    setObjectName(QStringLiteral("backendAddressPanel"));
    // A subclass of QWidget needs this attribute for its style sheet background to be painted.
    setAttribute(Qt::WA_StyledBackground);
    // The selector names this object so that the labels and the field inside do not take on the
    // background; it must match the object name set above.
    setStyleSheet(QStringLiteral("#backendAddressPanel { background: %1; border-radius: 12px; }")
                      .arg(AppColors::accentShade(50).name()));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("backendAddressTitle"));
    m_explanation = new QLabel(this);
    m_explanation->setObjectName(QStringLiteral("backendAddressExplanation"));
    m_explanation->setWordWrap(true);
    m_field = new CustomFormField(
        Tr(&S::firstRunAddress), [](const QString &) {}, nullptr, CustomFormField::Options{}, this);
    m_field->setObjectName(QStringLiteral("backendAddressField"));
    // The Enter key and the save button lead to the same submit(), which does its own checking.
    m_field->setOnSubmitted([this] { submit(); });
    m_save = new CustomBtn(
        Tr(&S::firstRunSave), [this] { submit(); }, this);
    m_save->setObjectName(QStringLiteral("backendAddressSave"));
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("backendAddressMessage"));
    m_message->setWordWrap(true);
    m_message->hide();

    layout->addWidget(m_title);
    layout->addWidget(m_explanation);
    layout->addWidget(m_field);
    layout->addWidget(m_message);
    layout->addWidget(m_save);
    // The labels have no text or style until this call.
    refresh();
}

// An empty m_messageText means that no message is shown.
QString BackendAddressPanel::message() const {
    return m_messageText ? m_message->text() : QString();
}

// Puts every text in again from the current language. The message is kept as a function rather
// than as finished text, so a call after a language change words it anew.
void BackendAddressPanel::refresh() {
    const S &s = currentS();
    m_title->setText(s.firstRunTitle());
    m_explanation->setText(s.firstRunNotConfigured());
    styleLabel(m_title, CustomTextStyle::kTextStyleF18().withWeight(QFont::Bold));
    styleLabel(m_explanation, CustomTextStyle::kTextStyleF14());
    m_message->setText(m_messageText ? m_messageText() : QString());
    styleLabel(m_message, CustomTextStyle::kTextStyleF14().withColor(m_messageIsError ? AppColors::errorRed
                                                                                      : AppColors::tertiaryDarkGrey));
    m_message->setVisible(static_cast<bool>(m_messageText));
}

// Set m_messageText before calling this: refresh() takes the text from there and hides the label
// when it is empty.
void BackendAddressPanel::showMessage(bool error) {
    m_messageIsError = error;
    refresh();
}

void BackendAddressPanel::submit() {
    // Hiding the button is not enough, as the field can still submit; this keeps a second check
    // from starting beside the first.
    if (m_checking)
        return;
    const QUrl url = backendAddressFromText(m_field->text());
    // Text that gives no address is answered at once, without a check and without addressKept or
    // checkFinished.
    if (url.isEmpty()) {
        m_messageText = [] { return currentS().firstRunInvalid(); };
        showMessage(true);
        return;
    }
    spawn(run(url));
}

QCoro::Task<> BackendAddressPanel::run(QUrl url) {
    // The panel can be destroyed while the check is awaited; no member may be touched after that
    // until this pointer has been tested.
    QPointer<BackendAddressPanel> self(this);
    // Set before the first wait, so that submit() already sees it when control returns to the
    // event loop.
    m_checking = true;
    m_save->setShowButton(false);
    m_messageText = [] { return currentS().firstRunChecking(); };
    showMessage(false);
    const BackendCheck result = co_await m_check(url);
    if (!self)
        co_return; // the screen went while the check ran
    m_checking = false;
    m_save->setShowButton(true);
    // Copied into the message functions below, which run again at each refresh(), long after this
    // coroutine has ended.
    const QString shown = url.toString();
    switch (result) {
    case BackendCheck::ok:
        // The address counts as kept only when saving succeeds. Otherwise the message names the
        // configuration file, the panel stays for another try, and addressKept is not sent.
        if (!m_keep(url)) {
            const QString file = AppConfig::filePath();
            m_messageText = [file] { return currentS().firstRunSaveFailed().arg(file); };
            showMessage(true);
            break;
        }
        Log::info(QStringLiteral("backend address set: ") + shown);
        // The message is cleared before the signal because a receiver may remove the panel;
        // LoginView hides it and deletes it later.
        m_messageText = nullptr;
        showMessage(false);
        Q_EMIT addressKept(url);
        break;
    case BackendCheck::invalidAddress:
        m_messageText = [] { return currentS().firstRunInvalid(); };
        showMessage(true);
        break;
    case BackendCheck::noAnswer:
        m_messageText = [shown] { return currentS().firstRunNoAnswer().arg(shown); };
        showMessage(true);
        break;
    case BackendCheck::notThisBackend:
        m_messageText = [shown] { return currentS().firstRunNotBackend().arg(shown); };
        showMessage(true);
        break;
    }
    // Tested again because a receiver of addressKept may have deleted the panel during the emit.
    if (self)
        Q_EMIT checkFinished(result);
}

// Saves first and switches the running program over only afterwards, so a failed save leaves the
// address in use unchanged.
bool BackendAddressPanel::keepInConfiguration(QUrl url) {
    if (!AppConfig::saveBackendUrl(url))
        return false;
    useBackendAddress(di(), url);
    return true;
}

} // namespace tolvi
