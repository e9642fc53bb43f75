// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/auth/login/presentation/widgets/login_layout.h"

namespace tolvi {

class CoverImage;

// The wide login layout: an accent header band with the flat logo on an
// off-white tab, then the title, the two fields and the login button, all
// on a rounded off-white panel. Its texts are English in both languages.
class LoginViewTablet : public LoginLayout {
    Q_OBJECT
public:
    explicit LoginViewTablet(std::unique_ptr<LoginCubit> cubit, QWidget *parent = nullptr);
    void refresh() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_band;
    QWidget *m_tab;
    CoverImage *m_logo;
    QWidget *m_form;
};

} // namespace tolvi
