// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/auth/login/presentation/widgets/login_layout.h"

namespace tolvi {

class CoverImage;

// The narrow login layout: logo, title, the two fields and the login button
// in one centred, scrollable column on the off-white background.
class LoginViewMobile : public LoginLayout {
    Q_OBJECT
public:
    explicit LoginViewMobile(std::unique_ptr<LoginCubit> cubit, QWidget *parent = nullptr);
    void refresh() override;

    // Field labels: Cairo regular in the text colour, 16 units on phone-sized
    // devices and 14 otherwise.
    static TextStyle labelStyle();

private:
    CoverImage *m_logo;
    QWidget *m_content;
};

} // namespace tolvi
