#pragma once

#include "core/router/ui/page.h"

#include <QPointer>

#include <memory>

class QStackedLayout;

namespace tolvi {

class AppCubit;
class CoverImage;

// The first page. It asks AppCubit whether a remembered sign-in is usable:
// meanwhile it shows the splash picture; then either the login screen, or
// nothing while the main navigation opens on top of it.
class MainView : public Page {
    Q_OBJECT
public:
    explicit MainView(QWidget *parent = nullptr);
    ~MainView() override;

    AppCubit &appCubit() const { return *m_appCubit; }
    void didAppear() override;

    // The login screen of the onboarding state; a later screen registers
    // its maker here (nullptr until then).
    using LoginMaker = std::function<QWidget *()>;
    static void setLoginMaker(LoginMaker maker);

private:
    void render();
    void onAppState();

    std::unique_ptr<AppCubit> m_appCubit;
    QStackedLayout *m_stack;
    CoverImage *m_splash;
    QPointer<QWidget> m_login;
    QWidget *m_empty;
    bool m_started = false;
};

} // namespace tolvi
