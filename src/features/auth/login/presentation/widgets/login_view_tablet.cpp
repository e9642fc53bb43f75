// SPDX-License-Identifier: Apache-2.0
#include "features/auth/login/presentation/widgets/login_view_tablet.h"

#include "core/utils/asset_files.h"
#include "features/auth/login/presentation/manager/login_cubit.h"

#include "core/shared/widgets/cover_image.h"
#include "core/shared/widgets/custom_btn.h"
#include "core/shared/widgets/custom_form_field.h"
#include "core/shared/widgets/text_label.h"
#include "core/utils/app_colors.h"
#include "core/utils/dimensions.h"
#include "core/utils/svg_cache.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvi {

namespace {
// A filled shape whose top corners (or all four) are rounded.
void fillRounded(QPainter &painter, const QRectF &rect, qreal radius, bool topOnly, const QColor &color) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    // Squares the bottom corners by adding a plain rectangle over the lower half. With a height of
    // 180 and a radius of 15 it covers 90 to 180, and the top corners stay round. A shape no
    // taller than the radius keeps all its corners rounded.
    if (topOnly && rect.height() > radius) {
        QPainterPath bottom;
        bottom.addRect(rect.adjusted(0, rect.height() / 2, 0, 0));
        // Joining the two into one path lets a single fill paint them, without an antialiased seam
        // between them.
        path = path.united(bottom);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, color);
}

// The accent header band, its top corners following the panel's.
class HeaderBand : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        fillRounded(painter, rect(), Dimensions::r15(), true, AppColors::accent);
    }
};

// The off-white tab holding the logo, its top corners rounded.
class LogoTab : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        fillRounded(painter, rect(), Dimensions::r24(), true, AppColors::primaryOffWhite);
    }
};
} // namespace

LoginViewTablet::LoginViewTablet(std::unique_ptr<LoginCubit> cubit, QWidget *parent)
    : LoginLayout(Texts{&S::loginWideEmail, &S::loginWidePassword, &S::loginWideButton, {}}, std::move(cubit), parent) {
    setObjectName(QStringLiteral("loginViewTablet"));
    QScrollArea *scroll = addScrollArea();

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_band = new HeaderBand(content);
    m_band->setObjectName(QStringLiteral("loginHeader"));
    auto *bandLayout = new QVBoxLayout(m_band);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch takes the free height above the tab and so pushes it to the lower edge of the
    // band.
    bandLayout->addStretch(1);
    m_tab = new LogoTab(m_band);
    auto *tabLayout = new QVBoxLayout(m_tab);
    m_logo = new CoverImage(QPixmap(assetFile(AppImages::logoFlat)), m_tab);
    m_logo->setObjectName(QStringLiteral("loginLogo"));
    m_logo->setAccessibleName(QStringLiteral("tolvi"));
    tabLayout->addWidget(m_logo);
    bandLayout->addWidget(m_tab, 0, Qt::AlignHCenter | Qt::AlignBottom);
    column->addWidget(m_band);
    // As high as the band itself, which refresh also sets to a fifth of the screen: 1000 gives 200
    // for each.
    column->addItem(scaledGap([] { return screenHeight() / 5; }));

    m_form = new QWidget(content);
    auto *form = new QVBoxLayout(m_form);
    form->setSpacing(0);
    auto *title =
        new TextLabel([](const S &s) { return s.loginWideTitle().toUpper(); }, &CustomTextStyle::kTextStyleF14, m_form);
    title->setObjectName(QStringLiteral("loginTitle"));
    // Placed on the start side by the layout, which mirrors in Arabic; the
    // label's own alignment would follow the English text instead.
    form->addWidget(title, 0, Qt::AlignLeading);
    addFormRows(form);
    column->addWidget(m_form);
    column->addStretch(1);
    // The content has its complete layout by now, as QScrollArea expects.
    scroll->setWidget(content);
    // Must come after setWidget, which would otherwise leave the content filling its own
    // background over the panel.
    content->setAutoFillBackground(false); // the panel is painted by this widget
    // Last, because refresh uses the band, the tab, the logo and the form made above.
    refresh();
}

void LoginViewTablet::refresh() {
    LoginLayout::refresh();
    const double height = screenHeight();
    m_band->setFixedHeight(int(std::lround(height / 5)));
    const int logoHeight = int(std::lround(height / 10));
    const QSize picture = m_logo->pixmap().size();
    // Keeps the picture's proportions: at a logo height of 100, a 200 by 150 picture becomes 133
    // wide. Multiplying first matters, since 200 / 150 alone would be cut to 1. A picture that did
    // not load has height 0 and gets a square instead of a division by zero.
    const int logoWidth = picture.height() > 0 ? logoHeight * picture.width() / picture.height() : logoHeight;
    m_logo->setFixedSize(logoWidth, logoHeight);
    const int pad = int(std::lround(Dimensions::w(12)));
    // No bottom margin, so the logo stands on the lower edge of the band; a pad of 12 leaves 12 at
    // the sides and 6 above.
    m_tab->layout()->setContentsMargins(pad, pad / 2, pad, 0);
    const int margin = int(std::lround(Dimensions::w(12)));
    m_form->layout()->setContentsMargins(margin, 0, margin, 0);
}

void LoginViewTablet::paintEvent(QPaintEvent *) {
    // The page stays white around the rounded off-white panel.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Replaces the base class's full off-white fill; the white from the line above stays visible
    // only outside the rounded corners.
    fillRounded(painter, rect(), Dimensions::r15(), false, AppColors::primaryOffWhite);
}

} // namespace tolvi
