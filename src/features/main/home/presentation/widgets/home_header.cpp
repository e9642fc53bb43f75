// SPDX-License-Identifier: Apache-2.0
#include "features/main/home/presentation/widgets/home_header.h"

#include "core/helpers/app_vars.h"
#include "core/router/context_extensions.h"
#include "core/router/route_names.h"
#include "core/shared/widgets/text_label.h"
#include "core/utils/app_colors.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/dimensions.h"
#include "core/utils/icons.h"
#include "features/product/presentation/manager/product_cubit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvi {

// --- SearchBox

SearchBox::SearchBox(ProductCubit *cubit, QWidget *parent) : QFrame(parent), m_cubit(cubit) {
    setObjectName(QStringLiteral("searchBox"));
    setAttribute(Qt::WA_StyledBackground, true);
    // The rule names this object, so the border does not spread to the icon label, which is a
    // QFrame as well.
    setStyleSheet(QStringLiteral("#searchBox { background: white; border-radius: 12px; border: 1px solid %1; }")
                      .arg(AppColors::grey(200).name()));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(8);
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("searchIcon"));
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("searchField"));
    m_field->setFrame(false);
    m_field->setClearButtonEnabled(false);
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    // The field takes over the text the cubit already holds, so a rebuilt layout keeps what was
    // typed. This happens before the signal is connected, so it is not written back.
    if (m_cubit)
        m_field->setText(m_cubit->searchController());
    row->addWidget(m_icon);
    row->addWidget(m_field, 1);
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_cubit)
            m_cubit->setSearchController(text);
    });
    // Enter passes no text along; the cubit already has it from the textChanged handler above.
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (m_cubit)
            m_cubit->searchHome();
    });
    refresh();
}

void SearchBox::refresh() {
    // Dividing by 15.0 keeps the fraction for rounding: a screen height of 1000 gives 66.67 and so
    // 67, while 480 gives 32 and is raised to 36.
    const int height = std::max(36, int(std::lround(Dimensions::instance().screenSize().height() / 15.0)));
    setFixedHeight(height);
    // The pixmap is drawn for the current pixel ratio and stays as it is until the next refresh.
    m_icon->setPixmap(iconPixmap(AppIcon::Search, AppColors::grey(600), 22, devicePixelRatioF()));
    applyTextStyle(m_field, CustomTextStyle::kFormFieldTextStyle().withWeight(400));
    m_field->setPlaceholderText(currentS().catalogueSearch());
    m_field->setAccessibleName(currentS().catalogueSearch());
}

// --- HomeHeader

HomeHeader::HomeHeader(ProductCubit *cubit, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("homeHeader"));
    m_brand = new TextLabel(
        &S::catalogueBrand,
        [] {
            // Given as a function, so the size is worked out when the style is asked for and not
            // fixed in the constructor.
            const double size = AppVars::isMobile ? Dimensions::sp(24) : 28.0;
            return TextStyle{CustomTextStyle::cairo(size, 700), AppColors::brandDark};
        },
        this);
    m_brand->setObjectName(QStringLiteral("brandWord"));
    m_settings = new QToolButton(this);
    m_settings->setObjectName(QStringLiteral("settingsButton"));
    m_settings->setAutoRaise(true);
    m_settings->setCursor(Qt::PointingHandCursor);
    connect(m_settings, &QToolButton::clicked, this, [] { ContextExtensions::pushNamed(Routes::moreView); });
    m_search = new SearchBox(cubit, this);
    // Must come after all three children exist, since refresh calls arrange, which puts them into
    // the layout.
    refresh();
}

void HomeHeader::arrange(bool tablet) {
    // m_tablet starts as false, so without m_arranged the first call on a phone would return here
    // and leave the header with no layout.
    if (m_arranged && tablet == m_tablet)
        return;
    m_arranged = true;
    m_tablet = tablet;
    // A widget can hold only one layout, so the old one goes first. The brand, button and search
    // box are children of the header, not of the layout, and survive; on the first call this
    // deletes a null pointer, which does nothing.
    delete layout();
    auto *brandRow = new QHBoxLayout;
    brandRow->setContentsMargins(0, 0, 0, 0);
    brandRow->addWidget(m_brand);
    brandRow->addStretch(1);
    brandRow->addWidget(m_settings);
    if (tablet) {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(20);
        // Equal stretch factors share the row: at a width of 620, less the spacing of 20, each
        // half gets 300 if the contents allow it.
        row->addLayout(brandRow, 1);
        row->addWidget(m_search, 1);
    } else {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addSpacing(20);
        column->addLayout(brandRow);
        column->addSpacing(10);
        column->addWidget(m_search);
    }
}

void HomeHeader::refresh() {
    const bool tablet = Dimensions::isDeviceTablet();
    // The device form is read again on each refresh, so a change of form rearranges the header,
    // while a mere language change keeps the layout.
    arrange(tablet);
    // The brand word is written in Latin letters on a tablet in both
    // languages, in the language's own letters on a phone.
    m_brand->setTr(tablet ? Tr(&S::catalogueBrandLatin) : Tr(&S::catalogueBrand));
    m_settings->setIcon(appIcon(AppIcon::Settings, AppColors::brandDark, 26));
    m_settings->setIconSize(QSize(26, 26));
    m_settings->setAccessibleName(currentS().catalogueSettings());
    m_settings->setToolTip(currentS().catalogueSettings());
}

} // namespace tolvi
