// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/resources/api/failure.h"
#include "core/shared/models/delete_account_model.h"
#include "core/state/common_states.h"
#include "core/state/cubit.h"

namespace tolvi {

// Carries no data itself: it groups the state types and is the argument of Cubit<AccountStates>.
// Variant lists the possible states, so a new state has to be added there as well.
struct AccountStates {
    static constexpr const char *kName = "AccountStates";
    // Nothing asked yet.
    using Initial = InitialState;
    // The removal request is under way.
    using Loading = LoadingState;
    // The backend removed the account; its answer.
    struct DeleteSuccess {
        static constexpr const char *kName = "deleteSuccess";
        // MoreView shows its msg as the success notice, with an empty text when msg is absent.
        DeleteAccountModel deletedAccount;
        bool operator==(const DeleteSuccess &) const = default;
        QString fields() const { return QStringLiteral("deletedAccount: ") + deletedAccount.toText(); }
    };
    // The request ended in a Failure. MoreView shows its message and code, and the session stays
    // open.
    struct Error {
        static constexpr const char *kName = "error";
        Failure failure;
        bool operator==(const Error &) const = default;
        QString fields() const { return QStringLiteral("failure: ") + failure.toText(); }
    };
    using Variant = std::variant<Initial, Loading, DeleteSuccess, Error>;
};

} // namespace tolvi
