// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/ui/page.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace tolvi {

class AccountCubit;
class ItemsAppBar;
class MoreListItem;
class NetworkImageView;
class TextLabel;

// The More menu: who is signed in (company logo, company and employee
// names) and the secondary functions: language, system settings, printer
// settings, the three web pages, account deletion and logout.
//
// Logout and a completed account deletion end the session: the remembered
// sign-in is forgotten and the login screen becomes the only page (see
// endSession). Logout also empties the preferences (CacheHelper::clearData,
// which keeps the invoice queues).
class MoreView : public Page {
    Q_OBJECT
public:
    explicit MoreView(std::unique_ptr<AccountCubit> account, QWidget *parent = nullptr);
    ~MoreView() override;

    AccountCubit &accountCubit() const { return *m_account; }
    NetworkImageView *logo() const { return m_logo; }
    QList<MoreListItem *> items() const { return m_items; }
    MoreListItem *item(const QString &objectName) const;
    // The deletion question while it is open.
    QDialog *deleteDialog() const { return m_deleteDialog; }

    void refresh() override;

    // The menu's two ways out of the session (also used by tests).
    void logout();
    void askToDeleteAccount();

private:
    void onAccountState();

    std::unique_ptr<AccountCubit> m_account;
    ItemsAppBar *m_appBar;
    NetworkImageView *m_logo;
    TextLabel *m_company;
    TextLabel *m_employee;
    QList<MoreListItem *> m_items;
    QPointer<QDialog> m_deleteDialog;
};

} // namespace tolvi
