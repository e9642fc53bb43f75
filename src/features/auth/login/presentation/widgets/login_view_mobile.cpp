// SPDX-License-Identifier: Apache-2.0
#include "features/auth/login/presentation/widgets/login_view_mobile.h"

#include "core/utils/asset_files.h"
#include "features/auth/login/presentation/manager/login_cubit.h"

#include "core/helpers/app_vars.h"
#include "core/shared/widgets/cover_image.h"
#include "core/shared/widgets/custom_btn.h"
#include "core/shared/widgets/custom_form_field.h"
#include "core/shared/widgets/text_label.h"
#include "core/utils/app_colors.h"
#include "core/utils/dimensions.h"
#include "core/utils/svg_cache.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvi {

// Lays out the narrow login page as one column inside the scroll area of LoginLayout: the logo,
// the title, then the shared form rows. The base constructor has already made the fields and the
// button when this one arranges them. Sizes that depend on the window are set in refresh, which
// the constructor calls last because it needs both the logo and the content widget.
TextStyle LoginViewMobile::labelStyle() {
    return TextStyle{CustomTextStyle::cairo(AppVars::isMobile ? Dimensions::sp(16) : 14, Dimensions::w400Regular),
                     AppColors::text};
}

LoginViewMobile::LoginViewMobile(std::unique_ptr<LoginCubit> cubit, QWidget *parent)
    : LoginLayout(Texts{&S::loginEmail, &S::loginPassword, &S::loginButton, &LoginViewMobile::labelStyle},
                  std::move(cubit), parent) {
    setObjectName(QStringLiteral("loginViewMobile"));
    QScrollArea *scroll = addScrollArea();

    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    column->setSpacing(0);
    // This stretch and the equal one at the end share the spare height, which keeps the column
    // centred in a tall window.
    column->addStretch(1);
    m_logo = new CoverImage(QPixmap(assetFile(AppImages::logo)), m_content);
    m_logo->setObjectName(QStringLiteral("loginLogo"));
    m_logo->setAccessibleName(QStringLiteral("tolvi"));
    column->addWidget(m_logo, 0, Qt::AlignHCenter);
    column->addItem(scaledGap([] { return Dimensions::h(30); }));
    auto *title = new TextLabel(
        &S::loginTitle,
        [] {
            return CustomTextStyle::kTextStyleF26()
                .withWeight(Dimensions::w700Bold)
                .withColor(AppColors::tertiaryDarkGrey);
        },
        m_content);
    title->setObjectName(QStringLiteral("loginTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    addFormRows(column);
    column->addStretch(1);
    // The column is filled before this call, as QScrollArea expects a widget that already has its
    // layout.
    scroll->setWidget(m_content);
    // Has to follow setWidget, which turns the automatic background on.
    m_content->setAutoFillBackground(false); // the page paints the off-white background
    // The fields were made on this widget; the column re-parents them.
    refresh();
}

void LoginViewMobile::refresh() {
    LoginLayout::refresh();
    // The logo is a square of a third of the screen height: 900 gives 300 by 300.
    const int side = int(std::lround(screenHeight() / 3));
    m_logo->setFixedSize(side, side);
    const int mx = int(std::lround(Dimensions::w(10)));
    const int my = int(std::lround(Dimensions::h(10)));
    m_content->layout()->setContentsMargins(mx, my, mx, my);
}

} // namespace tolvi
