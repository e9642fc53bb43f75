#include "features/auth/login/presentation/pages/login_view.h"

#include "features/auth/login/presentation/manager/login_cubit.h"
#include "features/auth/login/presentation/widgets/login_view_mobile.h"
#include "features/auth/login/presentation/widgets/login_view_tablet.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace tolvi {

LoginView::LoginView(CubitMaker makeCubit, QWidget *parent) : Page(parent), m_makeCubit(std::move(makeCubit)) {
    setObjectName(QStringLiteral("loginView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

LoginView::~LoginView() = default;

LoginLayout *LoginView::currentLayout() const {
    return m_layout.data();
}

void LoginView::choose(int width) {
    const bool wide = width > narrowMaxWidth;
    if (m_layout && wide == m_wide)
        return;
    m_wide = wide;
    if (m_layout) {
        // Later, not now: the old layout may be in the middle of a reaction.
        layout()->removeWidget(m_layout);
        m_layout->hide();
        m_layout->deleteLater();
    }
    m_layout = wide ? static_cast<LoginLayout *>(new LoginViewTablet(m_makeCubit(), this))
                    : new LoginViewMobile(m_makeCubit(), this);
    layout()->addWidget(m_layout);
    m_layout->show();
}

// The layout is chosen once the page has its width: a page is always given
// a size before it is first shown.
void LoginView::resizeEvent(QResizeEvent *event) {
    Page::resizeEvent(event);
    choose(event->size().width());
}

} // namespace tolvi
