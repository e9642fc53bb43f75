// SPDX-License-Identifier: Apache-2.0
#include "features/payment/presentation/widgets/cart_item.h"

#include "core/helpers/network_image_loader.h"
#include "core/shared/widgets/key_activation.h"
#include "core/shared/widgets/network_picture.h"
#include "core/shared/widgets/text_label.h"
#include "core/utils/app_colors.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/dimensions.h"
#include "core/utils/icons.h"
#include "core/utils/svg_cache.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "generated/s.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvi {

namespace {

// Shows one cart line and lets the user change its quantity. The widget keeps only a reference to
// the cart and an index, and each method finds the line again through lineAt, which gives null for
// an index outside the list. The constructor builds the layout and then calls refresh, which fills
// in texts, pictures and accessible names. The buttons lead to increase and decrease, which change
// the cart but do not redraw anything here, so refresh has to run before a new quantity is seen.
// The cart must outlive the widget.
const CartProductEntity *lineAt(const CartCubit &cart, int index) {
    const auto &list = cart.cartList();
    return index >= 0 && size_t(index) < list.size() ? &list[size_t(index)] : nullptr;
}

// The plain decimal form: the shortest text that reads back to the same real,
// ".0" when it has no fraction.
QString plain(double value) {
    return Number(value).toText();
}

// Builds the shared form of the minus and plus buttons, owned by the parent. The accessible name
// is left to refresh, because it depends on the product and, for minus, on the quantity.
QToolButton *quantityButton(AppIcon icon, const QString &name, QWidget *parent) {
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::StrongFocus);
    activateOnEnter(b);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(appIcon(icon, AppColors::accent, 24));
    b->setIconSize(QSize(24, 24));
    // The transparent border has the same width as the focus border, so gaining focus changes only
    // a colour and the icon does not move.
    b->setStyleSheet(QStringLiteral("QToolButton { border: 2px solid transparent; border-radius: 14px; padding: 1px; }"
                                    "QToolButton:focus { border-color: #262930; }"));
    return b;
}

} // namespace

CartItem::CartItem(CartCubit &cart, int index, QWidget *parent) : QWidget(parent), m_cart(cart), m_index(index) {
    setObjectName(QStringLiteral("cartItem_%1").arg(index));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 10, 0);
    row->setSpacing(0);
    m_picture = new NetworkImageView(this);
    m_picture->setObjectName(QStringLiteral("cartItemPicture"));
    NetworkPicture::Look look;
    // Same radius as the card corners drawn in paintEvent, since the picture sits flush against
    // the card's left, top and bottom margins.
    look.radius = 12;
    m_picture->setLook(look);
    row->addWidget(m_picture);
    row->addSpacing(10);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);
    m_name = new TextLabel(
        Tr(QString()), [] { return CustomTextStyle::kTextStyleF14().withWeight(700); }, this);
    m_name->setObjectName(QStringLiteral("cartItemName"));
    m_name->setWordWrap(true);
    m_name->setMaxLines(2);
    column->addWidget(m_name);
    column->addSpacing(10);

    auto *unitRow = new QHBoxLayout;
    unitRow->setSpacing(4);
    m_unitPrice = new QLabel(this);
    m_unitPrice->setObjectName(QStringLiteral("cartItemUnitPrice"));
    m_unitSign = new QLabel(this);
    m_unitSign->setFixedSize(10, 10);
    unitRow->addWidget(m_unitPrice);
    unitRow->addWidget(m_unitSign);
    // The stretch takes the spare width, which keeps the currency sign next to the price.
    unitRow->addStretch(1);
    column->addLayout(unitRow);
    column->addSpacing(10);

    auto *totalRow = new QHBoxLayout;
    totalRow->setSpacing(0);
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("cartItemTotal"));
    m_totalSign = new QLabel(this);
    m_totalSign->setFixedSize(15, 15);
    m_minus = quantityButton(AppIcon::MinusCircle, QStringLiteral("cartItemMinus"), this);
    m_quantity = new QLabel(this);
    m_quantity->setObjectName(QStringLiteral("cartItemQuantity"));
    m_quantity->setAlignment(Qt::AlignCenter);
    // A minimum width keeps the two buttons from shifting as narrow numbers change, for example
    // from 1 to 2.
    m_quantity->setMinimumWidth(20);
    m_plus = quantityButton(AppIcon::PlusCircle, QStringLiteral("cartItemPlus"), this);
    totalRow->addWidget(m_total);
    totalRow->addSpacing(3);
    totalRow->addWidget(m_totalSign);
    totalRow->addSpacing(10);
    // Spare width goes here, so the total stays at the start of the row and the quantity controls
    // at its end.
    totalRow->addStretch(1);
    totalRow->addWidget(m_minus);
    totalRow->addSpacing(5);
    totalRow->addWidget(m_quantity);
    totalRow->addSpacing(5);
    totalRow->addWidget(m_plus);
    column->addLayout(totalRow);
    // With stretch 1 the text column takes the width left over by the fixed-size picture.
    row->addLayout(column, 1);

    connect(m_plus, &QToolButton::clicked, this, &CartItem::increase);
    connect(m_minus, &QToolButton::clicked, this, &CartItem::decrease);
    // Must come last, because refresh writes to the labels and buttons created above.
    refresh();
}

// Gives the sale price plus VAT for one unit, or an empty text when the line is gone. No rounding
// to currency decimals takes place here.
QString CartItem::unitPriceText() const {
    const CartProductEntity *line = lineAt(m_cart, m_index);
    if (!line)
        return {};
    const double s = line->salePrice.toDouble();
    return plain(s + s * CartCubit::vatRate);
}

QString CartItem::lineTotalText() const {
    const CartProductEntity *line = lineAt(m_cart, m_index);
    if (!line)
        return {};
    // VAT is added to the whole line rather than to a unit price that was already turned into
    // text. A price of 20 with quantity 3 gives sq = 60, and the result is 60 plus 60 times the
    // rate.
    const double sq = line->salePrice.toDouble() * line->quantity;
    return plain(sq + sq * CartCubit::vatRate);
}

// The new quantity is worked out before the cart is called, and the line pointer is not used
// afterwards, since it points into the cart's own list and a change there may invalidate it.
void CartItem::increase() {
    if (const CartProductEntity *line = lineAt(m_cart, m_index))
        m_cart.updateProductQuantityInCart(m_index, line->quantity + 1);
}

void CartItem::decrease() {
    const CartProductEntity *line = lineAt(m_cart, m_index);
    if (!line)
        return;
    // Quantity 3 becomes 2, while quantity 1 removes the line, so a quantity of 0 is never written
    // to the cart from here.
    if (line->quantity > 1)
        m_cart.updateProductQuantityInCart(m_index, line->quantity - 1);
    else
        m_cart.removeProductFromCart(m_index);
}

void CartItem::refresh() {
    const CartProductEntity *line = lineAt(m_cart, m_index);
    // When the line is gone the widget keeps showing its last contents.
    if (!line)
        return;
    const QSizeF screen = Dimensions::instance().screenSize();
    // The size follows the screen, 30 percent of its width and 15 percent of its height, so a 400
    // by 800 screen gives a picture of 120 by 120.
    m_picture->setFixedSize(int(std::lround(screen.width() * 0.3)), int(std::lround(screen.height() * 0.15)));
    m_picture->setUrl(line->imagePath ? NetworkImageLoader::pictureUrl(*line->imagePath) : QUrl());
    const QString name = line->productName.value_or(QString());
    m_name->setTr(Tr(name));
    // Resolved for the layout direction at this moment: left becomes right in a right-to-left
    // layout.
    m_name->setAlignment(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignTop));
    const S &s = currentS();
    applyTextStyle(m_unitPrice, CustomTextStyle::kTextStyleF12().withColor(AppColors::grey(700)));
    m_unitPrice->setText(unitPriceText() + QStringLiteral(" / ") + s.cartItem());
    // The signs are rendered for the current pixel ratio, at the same logical sizes the
    // constructor fixed for their labels.
    const qreal dpr = devicePixelRatioF();
    m_unitSign->setPixmap(assetPixmap(AppImages::sarSymbolSvg, QSize(10, 10), dpr, AppColors::grey(700)));
    applyTextStyle(m_total, CustomTextStyle::kTextStyleF14().withWeight(700).withColor(Qt::black));
    m_total->setText(lineTotalText());
    m_totalSign->setPixmap(assetPixmap(AppImages::sarSymbolSvg, QSize(15, 15), dpr, Qt::black));
    applyTextStyle(m_quantity, CustomTextStyle::kTextStyleF14().withWeight(700));
    m_quantity->setText(QString::number(line->quantity));
    m_quantity->setAccessibleName(s.productQuantity() + QLatin1Char(' ') + QString::number(line->quantity));
    // At quantity 1 a press on minus removes the line, as in decrease, so the spoken name says
    // that instead of announcing a smaller quantity.
    m_minus->setAccessibleName(line->quantity > 1 ? s.productDecreaseQuantity() + QStringLiteral(": ") + name
                                                  : s.cartRemoveLine() + QStringLiteral(": ") + name);
    m_plus->setAccessibleName(s.productIncreaseQuantity() + QStringLiteral(": ") + name);
    setAccessibleName(name);
}

void CartItem::paintEvent(QPaintEvent *) {
    // A white card, corners 12, with a light shadow.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the shadow inside the widget. At a height of 100 the card runs
    // from 1 to 97 and the shadow, moved down by 2, from 3 to 99.
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 18));
    p.drawRoundedRect(card.translated(0, 2), 12, 12);
    // The card is painted after the shadow and covers it except for a thin strip at the bottom.
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, 12, 12);
}

} // namespace tolvi
