// SPDX-License-Identifier: Apache-2.0
#include "features/main/more/presentation/pages/more_view.h"

#include "core/helpers/app_vars.h"
#include "core/helpers/cache_helper.h"
#include "core/helpers/network_image_loader.h"
#include "core/router/context_extensions.h"
#include "core/router/route_names.h"
#include "core/shared/widgets/default_alert_dialog.h"
#include "core/shared/widgets/network_picture.h"
#include "core/shared/widgets/plain_scroll_area.h"
#include "core/shared/widgets/text_label.h"
#include "core/utils/app_colors.h"
#include "core/utils/async.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/dimensions.h"
#include "core/utils/logger.h"
#include "features/main/more/domain/sign_out.h"
#include "features/main/more/domain/web_pages.h"
#include "features/main/more/presentation/manager/account_cubit.h"
#include "features/main/more/presentation/widgets/more_list_item.h"
#include "features/more_items/presentation/widgets/items_app_bar.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvi {

namespace {

// Forgets the remembered sign-in and tells the cashier when the credential
// store would not: the next start would sign the same cashier in again.
QCoro::Task<> forgetSignIn() {
    QCoro::Task<bool> ending = endSession();
    const bool forgotten = co_await std::move(ending);
    // Reached after the store has answered for each key, which can be later than the switch to the
    // login screen, because leaveSession() does not wait for it.
    if (!forgotten)
        defaultSnackBar(currentS().moreSignOutNotSaved(), currentS().moreSignOutNotSavedTitle(), Qt::black,
                        NotificationKind::Error);
}

// Ends the session and shows the login screen as the only page, so that
// neither the back action nor a restart returns to the signed-in screens.
void leaveSession(bool clearPreferences) {
    // The token and point-of-sale details in memory go at once (before the
    // first wait on the credential store).
    spawn(forgetSignIn());
    // What follows uses no member of the page that called, so it does not matter that this call
    // removes that page.
    ContextExtensions::pushNamedAndRemoveAll(Routes::loginView);
    // Logging out passes true and clears the preferences; a deleted account passes false and keeps
    // them.
    if (!clearPreferences)
        return;
    // A failure here is logged and goes no further, since the login screen is already in place.
    try {
        CacheHelper::clearData();
    } catch (const std::exception &e) {
        Log::error(QStringLiteral("logout: the preferences were not cleared: ") + QString::fromUtf8(e.what()));
    }
}

// Answers an empty address when there is no point-of-sale record, when it has no logo, or when the
// logo's JSON value is not a string, such as null or a number. The type check must come first
// because get<std::string>() throws on other types.
QUrl logoUrl() {
    if (!AppVars::posData || !AppVars::posData->companylogo)
        return {};
    const Json &logo = AppVars::posData->companylogo->json();
    return logo.is_string() ? NetworkImageLoader::pictureUrl(QString::fromStdString(logo.get<std::string>())) : QUrl();
}

} // namespace

MoreView::MoreView(std::unique_ptr<AccountCubit> account, QWidget *parent)
    : Page(parent), m_account(std::move(account)) {
    setObjectName(QStringLiteral("moreView"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AppColors::primaryOffWhite);
    setPalette(pal);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_appBar = new ItemsAppBar(&S::moreTitle, AppColors::accent, AppColors::lightGrey, this);
    column->addWidget(m_appBar);

    QScrollArea *scroll = plainScrollArea(this, QStringLiteral("moreScroll"));
    auto *body = new QWidget;
    auto *list = new QVBoxLayout(body);
    list->setContentsMargins(16, 16, 16, 16);
    list->setSpacing(5);

    // Who is signed in.
    auto *header = new QWidget(body);
    header->setObjectName(QStringLiteral("moreHeader"));
    header->setAttribute(Qt::WA_StyledBackground, true);
    // The #moreHeader selector limits the background to this widget; a bare rule would pass to the
    // labels inside. It matches by the object name set above, so the two must change together.
    header->setStyleSheet(QStringLiteral("#moreHeader { background: %1; }").arg(AppColors::lightGrey.name()));
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(8, 8, 8, 8);
    headerRow->setSpacing(5);
    m_logo = new NetworkImageView(header);
    m_logo->setObjectName(QStringLiteral("companyLogo"));
    m_logo->setLook(NetworkPicture::Look{12, false, AppColors::lightGrey});
    m_logo->setAccessibleName(currentS().moreCompanyLogo());
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    // The record is read each time the text is asked for, not captured here. endSession() resets
    // it while this page may still exist, hence the check for a missing record.
    m_company = new TextLabel(
        Tr([](const S &) { return AppVars::posData ? AppVars::posData->companyName.value_or(QString()) : QString(); }),
        [] { return CustomTextStyle::kTextStyleF14().withWeight(600).withColor(AppColors::accent); }, header);
    m_company->setObjectName(QStringLiteral("companyName"));
    m_employee = new TextLabel(
        Tr([](const S &) { return AppVars::posData ? AppVars::posData->employeeName.value_or(QString()) : QString(); }),
        [] { return CustomTextStyle::kTextStyleF12().withColor(AppColors::tertiaryDarkGrey); }, header);
    m_employee->setObjectName(QStringLiteral("employeeName"));
    for (TextLabel *label : {m_company, m_employee}) {
        label->setWordWrap(true);
        names->addWidget(label);
    }
    names->addStretch(1);
    headerRow->addWidget(m_logo, 0, Qt::AlignTop);
    headerRow->addLayout(names, 1);
    list->addWidget(header);

    // One menu row. The name becomes the widget's object name, by which item() finds it.
    struct Entry {
        const char *name;
        MoreIcon icon;
        Tr label;
        std::function<void()> action;
    };
    // The order here is the order on screen. The last two actions capture the page, while the
    // others need nothing from it.
    const Entry entries[] = {
        {"languageItem", MoreIcon::Translate, &S::moreLanguage,
         [] { ContextExtensions::pushNamed(Routes::languageView); }},
        {"systemSettingsItem", MoreIcon::Settings, &S::moreSystemSettings,
         [] { ContextExtensions::pushNamed(Routes::settingView); }},
        {"printerSettingsItem", MoreIcon::Printer, &S::morePrinterSettings,
         [] { ContextExtensions::pushNamed(Routes::printerSettingsView); }},
        {"dayItem", MoreIcon::InfoOutline, &S::dayShiftAndReports,
         [] { ContextExtensions::pushNamed(Routes::dayView); }},
        {"aboutItem", MoreIcon::InfoOutline, &S::moreAboutApp, [] { openWebPage(WebPage::AboutUs); }},
        {"privacyItem", MoreIcon::ShieldLock, &S::morePrivacyPolicy, [] { openWebPage(WebPage::PrivacyPolicy); }},
        {"termsItem", MoreIcon::ShieldLock, &S::moreTerms, [] { openWebPage(WebPage::TermsCondition); }},
        {"deleteAccountItem", MoreIcon::AccountCancel, &S::moreDeleteAccount, [this] { askToDeleteAccount(); }},
        {"logoutItem", MoreIcon::Logout, &S::moreLogout, [this] { logout(); }},
    };
    for (const Entry &entry : entries) {
        auto *item = new MoreListItem(entry.icon, entry.label, entry.action, body);
        item->setObjectName(QString::fromLatin1(entry.name));
        list->addWidget(item);
        m_items << item;
    }
    // Takes up the spare height so that the rows stay together at the top.
    list->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    // The cubit reports through this signal alone; onAccountState() then reads the current state
    // from it.
    connect(m_account.get(), &StateHolderBase::changed, this, &MoreView::onAccountState);
    refresh();
}

MoreView::~MoreView() {
    // The dialog's confirm handler captures this page and uses m_account, so the dialog must not
    // outlive them. Deleting it in the destructor body removes it while the members still exist.
    if (m_deleteDialog)
        delete m_deleteDialog;
}

// Compares the names one after another and answers null for an unknown one, so callers need to
// check.
MoreListItem *MoreView::item(const QString &objectName) const {
    for (MoreListItem *item : m_items)
        if (item->objectName() == objectName)
            return item;
    return nullptr;
}

void MoreView::refresh() {
    const bool phone = AppVars::isMobile;
    // The scaled sizes are rounded to the nearest pixel: 48.6 becomes 49, where a plain cast would
    // give 48. Only the width depends on the device, 130 units on a phone and 60 elsewhere; the
    // height is 75 units on both.
    m_logo->setFixedSize(int(std::lround(Dimensions::w(phone ? 130 : 60))), int(std::lround(Dimensions::h(75))));
    m_logo->setUrl(logoUrl());
}

// Runs at once, without the question that account removal asks first.
void MoreView::logout() {
    leaveSession(true);
}

void MoreView::askToDeleteAccount() {
    m_deleteDialog = defaultAlertDialog(
        this, &S::moreDeleteQuestion, &S::yes, &S::no,
        [this](QDialog &) {
            DeleteAccountModel model;
            // The signed-in employee; 0 when the record has no id.
            model.EmpId = AppVars::posData ? AppVars::posData->employeeId.value_or(Number(0)) : Number(0);
            // The model is passed by value, so the running request does not depend on this
            // handler's local.
            spawn(m_account->deleteAccount(model));
        },
        [](QDialog &dialog) { dialog.reject(); });
}

// The initial and loading states match neither branch and change nothing on screen.
void MoreView::onAccountState() {
    if (const auto *success = m_account->as<AccountStates::DeleteSuccess>()) {
        // The dialog is closed before the session ends, because leaveSession() replaces the page
        // it belongs to.
        if (m_deleteDialog)
            m_deleteDialog->accept();
        // The success pointer refers to state held by the page's cubit, so the message is read
        // before leaveSession() removes the page.
        defaultSnackBar(success->deletedAccount.msg.value_or(QString()), currentS().moreSuccess(), Qt::black,
                        NotificationKind::Success);
        leaveSession(false);
    } else if (const auto *error = m_account->as<AccountStates::Error>()) {
        // An error closes the question but keeps the session and the page, so the cashier can
        // choose the menu item again.
        if (m_deleteDialog)
            m_deleteDialog->accept();
        // The title carries the failure's code: a code of 404 gives "Error 404".
        defaultSnackBar(error->failure.message, QStringLiteral("Error %1").arg(error->failure.code), Qt::black,
                        NotificationKind::Error);
    }
}

} // namespace tolvi
