// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/ui/page.h"

#include <QCoroTask>
#include <QPointer>

#include <memory>

class QStackedLayout;

namespace tolvi {

class AppCubit;
class CoverImage;
class LoginCubit;
class LoginView;
struct PosData;

// The first page. It asks AppCubit whether a remembered sign-in is usable:
// meanwhile it shows the splash picture; then either the login screen, or
// nothing while the main navigation opens on top of it.
//
// With a remembered sign-in it asks its LoginCubit for the point-of-sale
// details of the remembered user. A fresh record is saved and becomes the
// current one; when the request fails, the saved record (if any) does. Once
// the request has ended and the record is in place, the main navigation
// opens, once.
class MainView : public Page {
    Q_OBJECT
public:
    explicit MainView(QWidget *parent = nullptr);
    ~MainView() override;

    AppCubit &appCubit() const { return *m_appCubit; }
    LoginCubit &loginCubit() const { return *m_loginCubit; }
    // The login screen, once the onboarding state has made it.
    LoginView *loginView() const;
    void didAppear() override;

private:
    void render();
    void onAppState();
    void onLoginState();
    QCoro::Task<> enterWithRememberedSignIn();
    QCoro::Task<> keepRecord(PosData posData);
    QCoro::Task<> loadSavedRecord();
    void recordStepDone();
    void openNavigationWhenReady();

    std::unique_ptr<AppCubit> m_appCubit;
    std::unique_ptr<LoginCubit> m_loginCubit;
    QStackedLayout *m_stack;
    CoverImage *m_splash;
    QPointer<LoginView> m_login;
    QWidget *m_empty;
    bool m_started = false;
    bool m_requestEnded = false; // the remembered user's point-of-sale request
    int m_recordSteps = 0;       // record reactions still saving or loading
    bool m_navigationOpened = false;
};

} // namespace tolvi
