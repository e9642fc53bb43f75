// SPDX-License-Identifier: Apache-2.0
#include "app/main_view.h"

#include "app/my_app.h"
#include "app/splash_picture.h"

#include "core/dependency_injection/registry.h"
#include "core/helpers/cache_helper.h"
#include "core/helpers/saved_sign_in.h"
#include "core/router/navigator_handle.h"
#include "core/router/route_names.h"
#include "core/shared/app/app_cubit.h"
#include "core/shared/arguments/nav_bar_args.h"
#include "core/shared/widgets/cover_image.h"
#include "core/utils/async.h"
#include "core/utils/logger.h"
#include "features/auth/login/presentation/manager/login_cubit.h"
#include "features/auth/login/presentation/manager/sign_in_steps.h"
#include "features/auth/login/presentation/pages/login_view.h"

#include <QStackedLayout>
#include <QTimer>

namespace tolvi {

// AppCubit receives the function that reads the saved sign-in, but nothing is read here;
// didAppear() starts that.
MainView::MainView(QWidget *parent)
    : Page(parent), m_appCubit(std::make_unique<AppCubit>(&readSavedSignIn)), m_loginCubit(di().create<LoginCubit>()) {
    setObjectName(QStringLiteral("mainView"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_splash = new CoverImage(SplashPicture::take(), this);
    m_splash->setObjectName(QStringLiteral("splash"));
    m_splash->setAccessibleName(QStringLiteral("tolvi"));
    m_stack->addWidget(m_splash);
    m_empty = new QWidget(this);
    m_stack->addWidget(m_empty);
    connect(m_appCubit.get(), &StateHolderBase::changed, this, &MainView::onAppState);
    connect(m_loginCubit.get(), &StateHolderBase::changed, this, &MainView::onLoginState);
    // Draws the starting state. Until AppCubit reports onboarding or a sign-in, this is the
    // splash.
    render();
}

MainView::~MainView() = default;

// Null until render() has met the onboarding state for the first time.
LoginView *MainView::loginView() const {
    return m_login.data();
}

void MainView::didAppear() {
    // The page can appear more than once, for example when a page above it is closed; the sign-in
    // is checked only the first time.
    if (m_started)
        return;
    m_started = true;
    // After the first frame: the splash shows while the credential store is
    // read.
    QTimer::singleShot(0, this, [this] { spawn(m_appCubit->checkRememberMe()); });
}

void MainView::render() {
    if (m_appCubit->is<AppStates::Onboarding>()) {
        if (!m_login) {
            // Made on first need and then kept. The login screen gets a LoginCubit of its own, so
            // its states do not reach onLoginState(), which listens to m_loginCubit.
            m_login = new LoginView([] { return di().create<LoginCubit>(); }, this);
            m_stack->addWidget(m_login);
        }
        m_stack->setCurrentWidget(m_login);
    } else if (m_appCubit->is<AppStates::LoggedIn>()) {
        m_stack->setCurrentWidget(m_empty);
    } else {
        m_stack->setCurrentWidget(m_splash);
    }
}

void MainView::onAppState() {
    render();
    if (m_appCubit->is<AppStates::LoggedIn>())
        spawn(enterWithRememberedSignIn());
}

QCoro::Task<> MainView::enterWithRememberedSignIn() {
    // The page may be destroyed while the coroutine is suspended. The guarded pointer turns null
    // then, and it is checked after each wait before a member is touched.
    QPointer<MainView> self(this);
    QString userName;
    try {
        // A missing name and an unreadable store both leave the name empty, and the request is
        // still made.
        userName =
            (co_await CacheHelper::getSecuredString(QString::fromLatin1(CacheKeys::usernameKey))).value_or(QString());
    } catch (const SecureStoreError &e) {
        Log::warning(QStringLiteral("remembered user name unreadable: ") + QString::fromUtf8(e.what()));
    }
    if (!self)
        co_return;
    // Whatever the outcome: a failed request leaves the saved record in force.
    co_await m_loginCubit->getPOSData(userName);
    if (!self)
        co_return;
    m_requestEnded = true;
    openNavigationWhenReady();
}

// Runs for every state change of the cubit; each one that is not a success loads the saved record.
// The step is counted before the coroutine starts, because it may finish without suspending. With
// two steps begun, the end of the first leaves 1 and the navigation still waits.
void MainView::onLoginState() {
    ++m_recordSteps;
    if (const auto *pos = m_loginCubit->as<LoginStates::PosDataSuccess>())
        spawn(keepRecord(pos->postData));
    else
        spawn(loadSavedRecord());
}

// The record is taken by value, since the cubit may move to another state while saving is under
// way.
QCoro::Task<> MainView::keepRecord(PosData posData) {
    QPointer<MainView> self(this);
    try {
        co_await SignInSteps::keepPosData(std::move(posData));
    } catch (const SecureStoreError &e) {
        Log::warning(QStringLiteral("point-of-sale record not saved: ") + QString::fromUtf8(e.what()));
    }
    // Reached after a failed save too; otherwise the count would never return to 0 and the
    // navigation would stay closed.
    if (self)
        recordStepDone();
}

QCoro::Task<> MainView::loadSavedRecord() {
    QPointer<MainView> self(this);
    try {
        co_await SignInSteps::loadSavedPosData();
    } catch (const std::exception &e) {
        // Unreadable store or a saved text that does not decode: the current
        // record stays.
        Log::warning(QStringLiteral("saved point-of-sale record unusable: ") + QString::fromUtf8(e.what()));
    }
    if (self)
        recordStepDone();
}

void MainView::recordStepDone() {
    --m_recordSteps;
    openNavigationWhenReady();
}

// Called both when the request ends and when a record step ends, as either can come last. The
// count alone is not enough: it can be 0 while the request is still running.
void MainView::openNavigationWhenReady() {
    if (m_navigationOpened || !m_requestEnded || m_recordSteps > 0)
        return;
    // Set before the push, so that a call arriving during it cannot open the navigation a second
    // time.
    m_navigationOpened = true;
    if (auto *nav = NavigatorHandle::current())
        nav->pushNamed(Routes::bottomNavBar, NavBarArgs(0));
}

} // namespace tolvi
