// SPDX-License-Identifier: Apache-2.0
#include "features/auth/login/presentation/manager/login_cubit.h"

#include "core/state/value_stream.h"
#include "core/utils/extensions.h"
#include "features/auth/login/domain/usecases/get_pos_data_use_case.h"
#include "features/auth/login/domain/usecases/login_use_case.h"

#include <QPointer>

namespace tolvi {

QString loginDataLogText(const LoginModel &m) {
    return m.toText();
}

// The parameter is left unnamed because nothing of the record goes into the text.
QString posDataLogText(const PosData &) {
    return QStringLiteral("PosData(<hidden>)");
}

const QString LoginCubit::emailEmptyError = QStringLiteral("Email can't be empty");
const QString LoginCubit::emailInvalidError = QStringLiteral("Email is not valid");
const QString LoginCubit::passwordEmptyError = QStringLiteral("Password can't be empty");

LoginCubit::LoginCubit(std::shared_ptr<LoginUseCase> loginUseCase, std::shared_ptr<GetPosDataUseCase> getPosDataUseCase,
                       QObject *parent)
    : Cubit(QStringLiteral("LoginCubit"), LoginStates::Initial{}, parent), m_loginUseCase(std::move(loginUseCase)),
      m_getPosDataUseCase(std::move(getPosDataUseCase)), m_email(std::make_unique<TextStream>()),
      m_password(std::make_unique<TextStream>()) {}

// close() is called here rather than left to a base destructor: by then the streams would be gone
// and a virtual call would no longer reach this class's onClose().
LoginCubit::~LoginCubit() {
    close();
}

void LoginCubit::onClose() {
    m_email->close();
    m_password->close();
}

// Empty text is tested first so that it gets its own message instead of "Email is not valid". A
// rejected text goes out as an error and is not added as a value.
void LoginCubit::changeEmail(const QString &text) {
    if (text.isEmpty())
        m_email->addError(emailEmptyError);
    else if (StringExtensions::isValidEmail(text))
        m_email->add(text);
    else
        m_email->addError(emailInvalidError);
}

void LoginCubit::changePass(const QString &text) {
    if (text.isEmpty())
        m_password->addError(passwordEmptyError);
    else
        m_password->add(text);
}

// The form is taken by value, so it lives in the coroutine and does not depend on the caller while
// the request runs.
QCoro::Task<> LoginCubit::login(LoginModel form) {
    // The cubit may be destroyed during the request, for instance when the login screen changes
    // its layout. The pointer then becomes null and the result is dropped without touching any
    // member.
    QPointer<LoginCubit> self(this);
    emitState(LoginStates::Loading{});
    // A local share keeps the use case alive until the call ends, even if the cubit and its member
    // go first.
    auto useCase = m_loginUseCase;
    const Result<LoginModel> result = co_await useCase->call(std::move(form));
    if (!self)
        co_return;
    // The left side holds the Failure, the right side the value.
    if (result.isLeft())
        emitState(LoginStates::Error{result.leftValue()});
    else
        emitState(LoginStates::Success{result.rightValue()});
}

// Guards its lifetime as login() does. A failure ends in the same Error state as a failed sign-in,
// so listeners cannot tell from the state which request failed.
QCoro::Task<> LoginCubit::getPOSData(QString userName) {
    QPointer<LoginCubit> self(this);
    auto useCase = m_getPosDataUseCase;
    const Result<PosData> result = co_await useCase->call(std::move(userName));
    if (!self)
        co_return;
    if (result.isLeft())
        emitState(LoginStates::Error{result.leftValue()});
    else
        emitState(LoginStates::PosDataSuccess{result.rightValue()});
}

} // namespace tolvi
