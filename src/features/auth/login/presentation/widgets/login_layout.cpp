// SPDX-License-Identifier: Apache-2.0
#include "features/auth/login/presentation/widgets/login_layout.h"

#include "core/helpers/cache_helper.h"
#include "core/router/context_extensions.h"
#include "core/router/route_names.h"
#include "core/shared/arguments/nav_bar_args.h"
#include "core/shared/widgets/custom_btn.h"
#include "core/shared/widgets/custom_form_field.h"
#include "core/shared/widgets/plain_scroll_area.h"
#include "core/state/value_stream.h"
#include "core/utils/app_colors.h"
#include "core/utils/async.h"
#include "core/utils/dimensions.h"
#include "core/utils/logger.h"
#include "core/utils/notifier.h"
#include "features/auth/login/presentation/manager/login_cubit.h"
#include "features/auth/login/presentation/manager/sign_in_steps.h"

#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvi {

// Builds the e-mail and password fields and the login button that the login pages share, and
// drives the sign-in from them. Typed text goes to the cubit; a press runs signIn, which stores
// the e-mail and then asks the cubit to log in. onState reacts to the cubit's changes: Success
// leads through onSignedIn to getPOSData, and PosDataSuccess through onPosData to the main
// navigation. A derived page calls addScrollArea, then addFormRows, and ends its constructor with
// refresh. The coroutines watch this widget through a QPointer, because it may be destroyed while
// they wait.
LoginLayout::LoginLayout(const Texts &texts, std::unique_ptr<LoginCubit> cubit, QWidget *parent)
    : QWidget(parent), m_cubit(std::move(cubit)) {
    setAttribute(Qt::WA_StyledBackground, true);

    m_email = new CustomFormField(
        texts.email, [this](const QString &text) { m_cubit->changeEmail(text); }, &m_cubit->emailStream(),
        CustomFormField::Options{texts.labelStyle, QStringLiteral("assets/svgs/email.svg"), false, false}, this);
    m_email->setObjectName(QStringLiteral("emailFormField"));
    m_email->lineEdit()->setObjectName(QStringLiteral("emailField"));

    m_password = new CustomFormField(
        texts.password, [this](const QString &text) { m_cubit->changePass(text); }, &m_cubit->passwordStream(),
        CustomFormField::Options{texts.labelStyle, QStringLiteral("assets/svgs/password.svg"), true, true}, this);
    m_password->setObjectName(QStringLiteral("passwordFormField"));
    m_password->lineEdit()->setObjectName(QStringLiteral("passwordField"));
    m_password->endButton()->setObjectName(QStringLiteral("passwordVisibilityButton"));
    updatePasswordField();

    m_button = new CustomBtn(
        texts.button, [this] { spawn(signIn()); }, this);
    m_button->setObjectName(QStringLiteral("login"));
    m_button->button()->setObjectName(QStringLiteral("loginButton"));
    // Enter in the password field signs in, as the button does (and not
    // while the button is waiting for an answer).
    connect(m_password->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (m_button->isShowingButton() && m_button->button()->isEnabled())
            m_button->button()->click();
    });

    connect(m_cubit.get(), &StateHolderBase::changed, this, &LoginLayout::onState);
}

// Defined here because destroying the unique_ptr needs the complete LoginCubit, which the header
// only forward-declares.
LoginLayout::~LoginLayout() = default;

QScrollArea *LoginLayout::addScrollArea() {
    auto *outer = new QVBoxLayout(this);
    // Without margins the scroll area reaches the edges of the page.
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = plainScrollArea(this, QStringLiteral("loginScroll"));
    outer->addWidget(scroll);
    return scroll;
}

void LoginLayout::addFormRows(QVBoxLayout *column) {
    column->addItem(scaledGap([] { return Dimensions::h(20); }));
    column->addWidget(m_email);
    column->addItem(scaledGap([] { return Dimensions::h(10); }));
    column->addWidget(m_password);
    column->addItem(scaledGap([] { return Dimensions::h(20); }));
    column->addWidget(m_button);
}

double LoginLayout::screenHeight() {
    return Dimensions::instance().screenSize().height();
}

// The layout that receives the spacer owns it; m_gaps only keeps a plain pointer beside the
// function that recomputes its height. A gap must therefore stay in its layout as long as refresh
// can run.
QSpacerItem *LoginLayout::scaledGap(std::function<double()> height) {
    auto *gap = new QSpacerItem(0, int(std::lround(height())), QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The function is moved away only after the line above has called it for the first height.
    m_gaps.emplace_back(gap, std::move(height));
    return gap;
}

// Asks each stored function for its height again and rounds it to whole pixels, so 12.5 becomes
// 13. The derived pages call this before setting their own sizes.
void LoginLayout::refresh() {
    for (auto &[gap, height] : m_gaps)
        gap->changeSize(0, int(std::lround(height())), QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The gaps sit in nested layouts: let each of them measure again.
    for (QLayout *l : findChildren<QLayout *>())
        l->invalidate();
}

void LoginLayout::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::primaryOffWhite);
}

void LoginLayout::togglePassword() {
    m_passwordHidden = !m_passwordHidden;
    updatePasswordField();
}

// Runs once from the constructor and again on each toggle, so that the masking, the icon and its
// text all follow m_passwordHidden.
void LoginLayout::updatePasswordField() {
    m_password->setMasked(m_passwordHidden);
    // An open eye offers to show the hidden text; a crossed eye to hide it.
    m_password->setEndIcon(
        m_passwordHidden ? AppIcon::Eye : AppIcon::EyeOff, [this] { togglePassword(); },
        m_passwordHidden ? Tr(&S::loginShowPassword) : Tr(&S::loginHidePassword));
}

void LoginLayout::updateButton() {
    // Two conditions hide the button one after the other: m_pressed while the e-mail is being
    // stored, then Loading while the request runs. Checking only one would let the button reappear
    // in between.
    m_button->setShowButton(!m_pressed && !m_cubit->is<LoginStates::Loading>());
}

QCoro::Task<> LoginLayout::signIn() {
    // A second press during either phase ends here, so only one sign-in runs at a time.
    if (m_pressed || m_cubit->is<LoginStates::Loading>())
        co_return;
    QPointer<LoginLayout> self(this);
    // Set before the first wait, so that the check above already turns away a press that arrives
    // while the store is working.
    m_pressed = true;
    updateButton();
    try {
        co_await CacheHelper::setSecuredString(QString::fromLatin1(CacheKeys::email), m_email->text());
    } catch (const SecureStoreError &e) {
        // The page may have gone during the wait; its members must not be touched before this
        // check.
        if (!self)
            co_return;
        // The attempt ends without a request, so the button has to come back for another try.
        m_pressed = false;
        updateButton();
        reportStoreFailure(e);
        co_return;
    }
    if (!self)
        co_return;
    // The last accepted texts, whatever the fields show now.
    LoginModel form;
    // A stream that has not accepted a text yet gives an empty string.
    form.username = m_cubit->emailStream().lastValue().value_or(QString());
    form.password = m_cubit->passwordStream().lastValue().value_or(QString());
    form.grantType = QStringLiteral("password");
    // Nothing later in the sign-in clears this flag: left set, it would keep the button hidden
    // after the cubit has left Loading.
    m_pressed = false; // login() moves to loading at once
    co_await m_cubit->login(std::move(form));
}

void LoginLayout::onState() {
    // Runs on every change, so the button returns as soon as the cubit leaves Loading, whichever
    // state follows.
    updateButton();
    if (const auto *success = m_cubit->as<LoginStates::Success>()) {
        // The coroutine takes its data by value, so it keeps its own copy when the cubit moves on
        // to another state.
        spawn(onSignedIn(success->loginData));
    } else if (const auto *pos = m_cubit->as<LoginStates::PosDataSuccess>()) {
        spawn(onPosData(pos->postData));
    } else if (const auto *error = m_cubit->as<LoginStates::Error>()) {
        // The code goes into the title: a failure with code 401 is headed "Error 401".
        defaultSnackBar(error->failure.message, QStringLiteral("Error ") + QString::number(error->failure.code),
                        Qt::black, NotificationKind::Error);
    }
}

QCoro::Task<> LoginLayout::onSignedIn(LoginModel loginData) {
    QPointer<LoginLayout> self(this);
    // Read before the wait, so that typing in the field meanwhile cannot change the name that is
    // remembered.
    const QString username = m_cubit->emailStream().value().value_or(QString());
    QString email;
    try {
        email = co_await SignInSteps::rememberSignIn(std::move(loginData), username);
    } catch (const SecureStoreError &e) {
        if (self)
            reportStoreFailure(e);
        // When the sign-in cannot be stored, the point-of-sale details are not requested and the
        // navigation does not open.
        co_return;
    }
    if (!self)
        co_return;
    // Not awaited: the answer comes back as a state change through onState.
    spawn(m_cubit->getPOSData(email));
}

QCoro::Task<> LoginLayout::onPosData(PosData posData) {
    QPointer<LoginLayout> self(this);
    try {
        // The details are stored before the navigation opens; a failure here leaves the user on
        // the login page.
        co_await SignInSteps::keepPosData(std::move(posData));
    } catch (const SecureStoreError &e) {
        if (self)
            reportStoreFailure(e);
        co_return;
    }
    // Only while this screen is the one shown: a covered or closed login
    // screen leaves the navigation alone.
    if (self && isVisible())
        ContextExtensions::pushNamed(Routes::bottomNavBar, NavBarArgs(0));
}

void LoginLayout::reportStoreFailure(const SecureStoreError &error) {
    // The message names the keys involved, never their values.
    Log::warning(QStringLiteral("sign-in: the credential store failed: ") + QString::fromUtf8(error.what()));
    const S &s = currentS();
    defaultSnackBar(s.loginStoreFailed(), s.loginStoreFailedTitle(), Qt::black, NotificationKind::Error);
}

} // namespace tolvi
