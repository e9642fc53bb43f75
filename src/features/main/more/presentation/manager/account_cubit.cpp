// SPDX-License-Identifier: Apache-2.0
#include "features/main/more/presentation/manager/account_cubit.h"

#include "features/main/more/domain/use_cases/delete_account_use_case.h"

#include <QPointer>

namespace tolvi {

AccountCubit::AccountCubit(std::shared_ptr<DeleteAccountUseCase> deleteAccountUseCase, QObject *parent)
    : Cubit(QStringLiteral("AccountCubit"), AccountStates::Initial{}, parent),
      m_deleteAccountUseCase(std::move(deleteAccountUseCase)) {}

AccountCubit::~AccountCubit() {
    close();
}

QCoro::Task<> AccountCubit::deleteAccount(DeleteAccountModel model) {
    // The cubit may be destroyed while the request is under way. The pointer then turns null, and
    // the check after the wait returns before any member is touched.
    QPointer<AccountCubit> self(this);
    emitState(AccountStates::Loading{});
    // A local copy keeps the use case alive until the call ends, even if the cubit and its member
    // are gone by then.
    auto useCase = m_deleteAccountUseCase;
    const Result<DeleteAccountModel> result = co_await useCase->call(std::move(model));
    if (!self)
        co_return;
    if (result.isLeft())
        emitState(AccountStates::Error{result.leftValue()});
    else
        emitState(AccountStates::DeleteSuccess{result.rightValue()});
}

} // namespace tolvi
