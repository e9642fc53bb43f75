// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/state/common_states.h"
#include "core/state/cubit.h"

#include <QCoroTask>
#include <QDateTime>

#include <functional>
#include <optional>

namespace tolvi {

struct AppStates {
    static constexpr const char *kName = "AppStates";
    using Initial = InitialState;
    using Loading = LoadingState;
    // No usable remembered sign-in: the login screen is shown.
    struct Onboarding {
        static constexpr const char *kName = "onboarding";
        bool operator==(const Onboarding &) const = default;
    };
    // A remembered, unexpired sign-in was found.
    struct LoggedIn {
        static constexpr const char *kName = "loggedIn";
        bool operator==(const LoggedIn &) const = default;
    };
    using Variant = std::variant<Initial, Loading, Onboarding, LoggedIn>;
};

// The remembered sign-in as the credential store keeps it: the token and the
// text of its expiry, each none when nothing is kept.
struct RememberedSignIn {
    std::optional<QString> token;
    std::optional<QString> expiry;
};

// Reads the remembered sign-in; throws when the store cannot be read.
using ReadRememberedSignIn = std::function<QCoro::Task<RememberedSignIn>()>;

// Decides at start-up between the login screen and the main navigation from
// the remembered sign-in, read with the reader it is given (the program's
// reads the credential store: readSavedSignIn in core/helpers).
class AppCubit : public Cubit<AppStates> {
    Q_OBJECT
public:
    explicit AppCubit(ReadRememberedSignIn read, QObject *parent = nullptr);
    ~AppCubit() override;

    // loading, then onboarding or loggedIn. Never fails: a missing or
    // unreadable remembered sign-in leads to onboarding.
    QCoro::Task<> checkRememberMe();

    // True when the current time (UTC) is after the expiry.
    static bool isTokenExpired(const QDateTime &expiry);
    // Makes no server call: takes the saved token as the current one.
    bool loginWithSavedCredentials(const QString &token);

    // Parses an expiry written like "Mon, 15 Dec 2025 09:30:00 GMT" as a UTC
    // time; none when the text has another form.
    static std::optional<QDateTime> parseExpiry(const QString &text);

private:
    ReadRememberedSignIn m_read;
};

} // namespace tolvi
