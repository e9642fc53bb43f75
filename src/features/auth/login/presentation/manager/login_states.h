// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/resources/api/failure.h"
#include "core/shared/models/login_model.h"
#include "core/shared/models/pos_data.h"
#include "core/state/common_states.h"
#include "core/state/cubit.h"

namespace tolvi {

// Text forms for the state log. The access token, the password, the expiry
// and the point-of-sale record are credential-store values: the log shows
// only whether they are there.
QString loginDataLogText(const LoginModel &loginData);
QString posDataLogText(const PosData &posData);

struct LoginStates {
    static constexpr const char *kName = "LoginStates";
    // Nothing sent yet.
    using Initial = InitialState;
    // The sign-in request is under way.
    using Loading = LoadingState;
    // Signed in.
    struct Success {
        static constexpr const char *kName = "success";
        LoginModel loginData;
        bool operator==(const Success &) const = default;
        QString fields() const { return QStringLiteral("loginData: ") + loginDataLogText(loginData); }
    };
    // The sign-in or the point-of-sale request failed.
    struct Error {
        static constexpr const char *kName = "error";
        Failure failure;
        bool operator==(const Error &) const = default;
        QString fields() const { return QStringLiteral("failure: ") + failure.toText(); }
    };
    // The point-of-sale details arrived.
    struct PosDataSuccess {
        static constexpr const char *kName = "posDataSuccess";
        PosData postData;
        bool operator==(const PosDataSuccess &) const = default;
        QString fields() const { return QStringLiteral("postData: ") + posDataLogText(postData); }
    };
    using Variant = std::variant<Initial, Loading, Success, Error, PosDataSuccess>;
};

} // namespace tolvi
