// SPDX-License-Identifier: Apache-2.0
#include "features/auth/login/presentation/pages/login_view.h"

#include "core/shared/widgets/layout_chooser.h"
#include "core/utils/app_config.h"
#include "features/auth/login/presentation/manager/login_cubit.h"
#include "features/auth/login/presentation/widgets/backend_address_panel.h"
#include "features/auth/login/presentation/widgets/login_view_mobile.h"
#include "features/auth/login/presentation/widgets/login_view_tablet.h"

#include <QVBoxLayout>

namespace tolvi {

LoginView::LoginView(CubitMaker makeCubit, QWidget *parent) : Page(parent), m_makeCubit(std::move(makeCubit)) {
    setObjectName(QStringLiteral("loginView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // First run: no backend to sign in against yet. The panel goes once an
    // address has been accepted and kept.
    if (AppConfig::current().backendBaseUrl.isEmpty()) {
        auto *holder = new QWidget(this);
        holder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        auto *holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(10, 10, 10, 0);
        m_backendPanel = new BackendAddressPanel(holder);
        holderLayout->addWidget(m_backendPanel);
        layout->addWidget(holder);
        connect(m_backendPanel, &BackendAddressPanel::addressKept, this, [this, holder] {
            m_backendPanel = nullptr;
            holder->hide();
            holder->deleteLater();
        });
    }
    // The layout is chosen once the page has its width: a page is always
    // given a size before it is first shown. The old layout goes later, not
    // now: it may be in the middle of a reaction.
    m_forms = new LayoutChooser(this);
    m_forms->setBuilder(
        [this](LayoutChooser::Form form, QWidget *page) -> QWidget * {
            if (form == LayoutChooser::Form::Tablet)
                return new LoginViewTablet(m_makeCubit(), page);
            return new LoginViewMobile(m_makeCubit(), page);
        },
        LayoutChooser::Retire::Later);
}

LoginView::~LoginView() = default;

LoginLayout *LoginView::currentLayout() const {
    return static_cast<LoginLayout *>(m_forms->current());
}

BackendAddressPanel *LoginView::backendPanel() const {
    return m_backendPanel;
}

bool LoginView::isWideLayout() const {
    return m_forms->isTablet();
}

} // namespace tolvi
