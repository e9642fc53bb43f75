#include "app/main_view.h"

#include "core/router/navigator_handle.h"
#include "core/router/route_names.h"
#include "core/shared/app/app_cubit.h"
#include "core/shared/arguments/nav_bar_args.h"
#include "core/shared/widgets/cover_image.h"
#include "core/utils/async.h"
#include "core/utils/svg_cache.h"

#include <QStackedLayout>

namespace tolvi {

namespace {
MainView::LoginMaker &loginMaker() {
    static MainView::LoginMaker maker;
    return maker;
}
} // namespace

void MainView::setLoginMaker(LoginMaker maker) { loginMaker() = std::move(maker); }

MainView::MainView(QWidget *parent) : Page(parent), m_appCubit(std::make_unique<AppCubit>()) {
    setObjectName(QStringLiteral("mainView"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_splash = new CoverImage(QPixmap(QStringLiteral(":/") + AppImages::splash), this);
    m_splash->setObjectName(QStringLiteral("splash"));
    m_splash->setAccessibleName(QStringLiteral("tolvi"));
    m_stack->addWidget(m_splash);
    m_empty = new QWidget(this);
    m_stack->addWidget(m_empty);
    connect(m_appCubit.get(), &StateHolderBase::changed, this, &MainView::onAppState);
    render();
}

MainView::~MainView() = default;

void MainView::didAppear() {
    if (m_started)
        return;
    m_started = true;
    spawn(m_appCubit->checkRememberMe());
}

void MainView::render() {
    if (m_appCubit->is<AppStates::Onboarding>()) {
        if (!m_login) {
            m_login = loginMaker() ? loginMaker()() : new QWidget;
            m_login->setParent(this);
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
    if (m_appCubit->is<AppStates::LoggedIn>()) {
        if (auto *nav = NavigatorHandle::current())
            nav->pushNamed(Routes::bottomNavBar, NavBarArgs(0));
    }
}

} // namespace tolvi
