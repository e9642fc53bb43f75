// SPDX-License-Identifier: Apache-2.0
#include "features/product/presentation/widgets/order_btn_container.h"

#include "core/shared/widgets/custom_btn.h"
#include "core/shared/widgets/key_activation.h"
#include "core/utils/app_colors.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/dimensions.h"
#include "core/utils/icons.h"
#include "generated/s.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace tolvi {

// Builds the bar with the quantity buttons and the continue button. Clicks on plus and minus and
// calls from outside all go through setQuantity(), which holds the lower limit, updates the label
// and emits quantityChanged. The continue button is given the callback passed in here. refresh()
// fills in icons, count, accessible names and widths, so the constructor ends with it, once the
// widgets exist.
OrderBtnContainer::OrderBtnContainer(bool tablet, std::function<void()> onContinue, QWidget *parent)
    : QFrame(parent), m_tablet(tablet) {
    setObjectName(QStringLiteral("orderBtnContainer"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#orderBtnContainer { background: %1; }"
                                 " #quantityBox { background: white; border-radius: 10px; }"
                                 " #quantityBox QToolButton { border: 2px solid transparent; border-radius: 6px; }"
                                 " #quantityBox QToolButton:focus { border-color: %2; }")
                      .arg(AppColors::grey(200).name(), AppColors::text.name()));
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(12);
    // The negative offset throws the shadow upwards, onto the content above the bar.
    shadow->setOffset(0, -2);
    shadow->setColor(QColor(0, 0, 0, 50));
    setGraphicsEffect(shadow);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("quantityBox"));
    box->setAttribute(Qt::WA_StyledBackground, true);
    auto *boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(6, 4, 6, 4);
    boxRow->setSpacing(8);
    m_minus = new QToolButton(box);
    m_minus->setObjectName(QStringLiteral("quantityMinus"));
    m_minus->setAutoRaise(true);
    m_count = new QLabel(box);
    m_count->setObjectName(QStringLiteral("quantityText"));
    m_count->setAlignment(Qt::AlignCenter);
    m_plus = new QToolButton(box);
    m_plus->setObjectName(QStringLiteral("quantityPlus"));
    m_plus->setAutoRaise(true);
    for (QToolButton *b : {m_minus, m_plus}) {
        b->setFocusPolicy(Qt::StrongFocus);
        activateOnEnter(b);
    }
    boxRow->addWidget(m_minus);
    boxRow->addWidget(m_count);
    boxRow->addWidget(m_plus);
    connect(m_minus, &QToolButton::clicked, this, [this] {
        // At 1 a click on minus does nothing.
        if (m_quantity > 1)
            setQuantity(m_quantity - 1);
    });
    connect(m_plus, &QToolButton::clicked, this, [this] { setQuantity(m_quantity + 1); });

    CustomBtn::Options options;
    options.margin = 0;
    m_continue = new CustomBtn(&S::productContinue, std::move(onContinue), options, this);
    m_continue->setObjectName(QStringLiteral("continue"));
    m_continue->button()->setObjectName(QStringLiteral("continueButton"));
    row->addWidget(box, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_continue, 0, Qt::AlignVCenter);
    refresh();
}

// The limit is applied before the comparison: at a quantity of 1, a call with 0 becomes 1 and
// returns without a signal. The early return also lets a listener set the same value back without
// starting a loop. m_quantity is stored before the signal, so listeners already read the new
// value.
void OrderBtnContainer::setQuantity(int quantity) {
    quantity = std::max(1, quantity);
    if (quantity == m_quantity)
        return;
    m_quantity = quantity;
    m_count->setText(QString::number(m_quantity));
    m_count->setAccessibleName(currentS().productQuantity() + QLatin1Char(' ') + QString::number(m_quantity));
    Q_EMIT quantityChanged(m_quantity);
}

// Can be called again at any time, since it changes neither the quantity nor emits a signal.
void OrderBtnContainer::refresh() {
    const S &s = currentS();
    m_minus->setIcon(appIcon(AppIcon::Minus, AppColors::accent, 22));
    m_minus->setIconSize(QSize(22, 22));
    m_minus->setAccessibleName(s.productDecreaseQuantity());
    m_plus->setIcon(appIcon(AppIcon::Plus, AppColors::accent, 22));
    m_plus->setIconSize(QSize(22, 22));
    m_plus->setAccessibleName(s.productIncreaseQuantity());
    m_count->setFont(CustomTextStyle::kTextStyleF16().withWeight(700).font);
    m_count->setText(QString::number(m_quantity));
    // Room for three digits keeps the plus button from moving when 9 becomes 10. The width is
    // measured with the label's font, so the font has to be set first.
    m_count->setMinimumWidth(QFontMetrics(m_count->font()).horizontalAdvance(QStringLiteral("000")));
    m_count->setAccessibleName(s.productQuantity() + QLatin1Char(' ') + QString::number(m_quantity));
    const double screen = Dimensions::instance().screenSize().width();
    // A third of the screen width on tablets, half on phones, and at least 120: a tablet 900 wide
    // gives 300, a phone 390 wide gives 195, and a screen 200 wide gives 120.
    m_continue->setFixedWidth(std::max(120, int(screen / (m_tablet ? 3.0 : 2.0))));
}

} // namespace tolvi
