// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/widgets/refreshable.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/tr.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QScrollArea;
class QSpacerItem;
class QVBoxLayout;

namespace tolvi {

class CustomBtn;
class CustomFormField;
class LoginCubit;
class SecureStoreError;
struct LoginModel;
struct PosData;

// What the two login layouts share: their own LoginCubit from the registry,
// the e-mail and password fields, the login button, and the reactions of
// the sign-in (store the remembered sign-in, fetch the point-of-sale
// details, open the main navigation, show failures).
class LoginLayout : public QWidget, public Refreshable {
    Q_OBJECT
public:
    ~LoginLayout() override;

    LoginCubit &cubit() const { return *m_cubit; }
    CustomFormField *emailField() const { return m_email; }
    CustomFormField *passwordField() const { return m_password; }
    CustomBtn *loginButton() const { return m_button; }
    bool isPasswordHidden() const { return m_passwordHidden; }

    void refresh() override;

protected:
    struct Texts {
        Tr email;
        Tr password;
        Tr button;
        std::function<TextStyle()> labelStyle; // the fields' default when empty
    };
    LoginLayout(const Texts &texts, std::unique_ptr<LoginCubit> cubit, QWidget *parent);

    // A vertical space whose height follows the window (recomputed on
    // every refresh).
    QSpacerItem *scaledGap(std::function<double()> height);
    // The scroll area that fills the layout and holds its content (set
    // with setWidget), so that a short window can still reach the button.
    QScrollArea *addScrollArea();
    // Below the title: the e-mail field, the password field and the login
    // button, with the gaps between them.
    void addFormRows(QVBoxLayout *column);
    static double screenHeight();
    void paintEvent(QPaintEvent *event) override;

private:
    void togglePassword();
    void updatePasswordField();
    void updateButton();
    void onState();
    QCoro::Task<> signIn();
    QCoro::Task<> onSignedIn(LoginModel loginData);
    QCoro::Task<> onPosData(PosData posData);
    void reportStoreFailure(const SecureStoreError &error);

    std::unique_ptr<LoginCubit> m_cubit;
    CustomFormField *m_email;
    CustomFormField *m_password;
    CustomBtn *m_button;
    bool m_passwordHidden = true;
    bool m_pressed = false; // from the press until the request is under way
    std::vector<std::pair<QSpacerItem *, std::function<double()>>> m_gaps;
};

} // namespace tolvi
