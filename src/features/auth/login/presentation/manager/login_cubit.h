// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/auth/login/presentation/manager/login_states.h"

#include <QCoroTask>

#include <memory>

namespace tolvi {

class GetPosDataUseCase;
class LoginUseCase;
class TextStream;

// The sign-in state holder: the e-mail and password fields' streams, the
// token request and the point-of-sale details request.
class LoginCubit : public Cubit<LoginStates> {
    Q_OBJECT
public:
    LoginCubit(std::shared_ptr<LoginUseCase> loginUseCase, std::shared_ptr<GetPosDataUseCase> getPosDataUseCase,
               QObject *parent = nullptr);
    ~LoginCubit() override;

    // The latest accepted address or the field's error; replayed to new
    // listeners.
    TextStream &emailStream() const { return *m_email; }
    TextStream &passwordStream() const { return *m_password; }

    // Empty: "Email can't be empty"; an address the e-mail pattern finds:
    // the new value; anything else: "Email is not valid".
    void changeEmail(const QString &text);
    // Empty: "Password can't be empty"; anything else: the new value.
    void changePass(const QString &text);

    // loading, then success(loginData) or error(failure).
    QCoro::Task<> login(LoginModel form);
    // posDataSuccess(postData) or error(failure); no loading state.
    QCoro::Task<> getPOSData(QString userName);

    static const QString emailEmptyError;
    static const QString emailInvalidError;
    static const QString passwordEmptyError;

protected:
    void onClose() override;

private:
    std::shared_ptr<LoginUseCase> m_loginUseCase;
    std::shared_ptr<GetPosDataUseCase> m_getPosDataUseCase;
    std::unique_ptr<TextStream> m_email;
    std::unique_ptr<TextStream> m_password;
};

} // namespace tolvi
