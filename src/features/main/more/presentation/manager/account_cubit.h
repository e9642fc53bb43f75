// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/main/more/presentation/manager/account_states.h"

#include <QCoroTask>

#include <memory>

namespace tolvi {

class DeleteAccountUseCase;

// The account holder of the More menu: removes the signed-in cashier's
// account through the backend and reports through its states.
class AccountCubit : public Cubit<AccountStates> {
    Q_OBJECT
public:
    explicit AccountCubit(std::shared_ptr<DeleteAccountUseCase> deleteAccountUseCase, QObject *parent = nullptr);
    ~AccountCubit() override;

    // loading, then deleteSuccess(answer) or error(failure).
    QCoro::Task<> deleteAccount(DeleteAccountModel model);

private:
    std::shared_ptr<DeleteAccountUseCase> m_deleteAccountUseCase;
};

} // namespace tolvi
