// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/ui/page.h"

#include <functional>
#include <memory>

namespace tolvi {

class BackendAddressPanel;
class LayoutChooser;
class LoginCubit;
class LoginLayout;

// The login screen, without title bar. A width of 600 logical pixels or less
// shows LoginViewMobile, more shows LoginViewTablet; the choice is made again
// on every resize, and each layout brings its own LoginCubit (typed text is
// not carried over), made by `makeCubit`. While no backend address is
// configured, a BackendAddressPanel above the form asks for it.
class LoginView : public Page {
    Q_OBJECT
public:
    using CubitMaker = std::function<std::unique_ptr<LoginCubit>()>;
    explicit LoginView(CubitMaker makeCubit, QWidget *parent = nullptr);
    ~LoginView() override;

    LoginLayout *currentLayout() const;
    bool isWideLayout() const;
    // The first-run panel; null once an address is configured.
    BackendAddressPanel *backendPanel() const;

private:
    CubitMaker m_makeCubit;
    LayoutChooser *m_forms;
    BackendAddressPanel *m_backendPanel = nullptr;
};

} // namespace tolvi
