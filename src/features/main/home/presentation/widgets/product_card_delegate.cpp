// SPDX-License-Identifier: Apache-2.0
#include "features/main/home/presentation/widgets/product_card_delegate.h"

#include "core/helpers/app_vars.h"
#include "core/shared/widgets/network_picture.h"
#include "core/utils/app_colors.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/dimensions.h"
#include "core/utils/icons.h"
#include "core/utils/svg_cache.h"
#include "features/main/home/presentation/widgets/product_grid_model.h"
#include "features/main/home/presentation/widgets/shimmer.h"
#include "features/product/presentation/manager/price_text.h"

#include <QPainter>

#include <QPainterPath>
#include <QTextLayout>
#include <cmath>

namespace tolvi {

namespace {
// Measures and paints the cards of the product grid. The grid fixes one size for all cards through
// setCardSize, and sizeHint hands it back. paint reads a row straight from ProductGridModel and
// draws in layers, from shadow, card and picture to text and outlines; rows of another model go to
// paintPlaceholder. cardHeight, paint and paintPlaceholder each add up the same vertical steps, so
// a change of spacing in one has to be made in the others.
constexpr int kCardPadding = 8;
constexpr int kRadius = 20;
constexpr int kSarSide = 15;

// Keeps one rendered pixmap and makes it again only when the pixel ratio differs from the last
// call. The starting ratio 0 matches no real device, so the first call renders. A later call with
// another ratio replaces the pixmap behind the returned reference.
const QPixmap &sarSymbol(qreal dpr) {
    static QPixmap pixmap;
    static qreal madeFor = 0;
    if (madeFor != dpr) {
        pixmap = assetPixmap(AppImages::sarSymbolSvg, QSize(kSarSide, kSarSide), dpr, AppColors::accent);
        madeFor = dpr;
    }
    return pixmap;
}

// Flips a left-to-right rectangle to the same distance from the other edge. With outer spanning 0
// to 99 and inner 8 to 27, the new left is 0 + 99 - 27 = 72, so inner ends at 91 and again leaves
// 8 pixels.
QRect mirrored(const QRect &inner, const QRect &outer, Qt::LayoutDirection direction) {
    if (direction == Qt::LeftToRight)
        return inner;
    QRect r = inner;
    r.moveLeft(outer.left() + outer.right() - inner.right());
    return r;
}
} // namespace

ProductCardDelegate::ProductCardDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QFont ProductCardDelegate::nameFont() {
    return CustomTextStyle::kTextStyleF14().withWeight(700).font;
}
QFont ProductCardDelegate::priceFont() {
    return CustomTextStyle::kTextStyleF14().withWeight(600).font;
}

int ProductCardDelegate::pictureHeight() {
    // Rounded, and never below 40: a screen height of 800 gives 120, one of 200 gives 30 and so
    // 40.
    return std::max(40, int(std::lround(Dimensions::instance().screenSize().height() * 0.15)));
}

// The width is not used: two name lines are reserved even for a short name, so the height does not
// depend on the text. With a picture of 120, name lines of 18 and a price of 17 the sum is 120 + 8
// + 36 + 4 + 17 + 8 = 193.
int ProductCardDelegate::cardHeight(int) {
    const QFontMetrics name(nameFont());
    const QFontMetrics price(priceFont());
    return pictureHeight() + kCardPadding + 2 * name.lineSpacing() + 4 + std::max(price.height(), kSarSide) +
           kCardPadding;
}

QSize ProductCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const {
    // A default QSize is invalid, so until the grid sets a size the hint falls back to the width
    // offered.
    if (m_cardSize.isValid())
        return m_cardSize;
    return {option.rect.width(), cardHeight(option.rect.width())};
}

QStringList ProductCardDelegate::nameLines(const QString &name, const QFont &font, int width,
                                           Qt::LayoutDirection direction) {
    QStringList lines;
    if (name.isEmpty() || width <= 0)
        return lines;
    const QFontMetrics fm(font);
    QTextLayout layout(name, font);
    QTextOption option;
    // A word is broken inside only when it does not fit a line by itself.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (!first.isValid()) {
        layout.endLayout();
        return lines;
    }
    first.setLineWidth(width);
    QTextLine second = layout.createLine();
    if (second.isValid())
        second.setLineWidth(width);
    layout.endLayout();
    lines << name.mid(first.textStart(), first.textLength()).trimmed();
    if (second.isValid()) {
        // Takes the whole remainder of the name, not just what fits the second line; otherwise
        // elidedText would see nothing to cut and add no ellipsis. simplified turns line breaks
        // and runs of spaces into single spaces.
        const QString rest = name.mid(second.textStart()).simplified();
        lines << fm.elidedText(rest, Qt::ElideRight, width);
    }
    return lines;
}

void ProductCardDelegate::paintPlaceholder(QPainter *painter, const QRect &rect, Qt::LayoutDirection direction) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    painter->drawRoundedRect(rect, kRadius, kRadius);
    const QBrush shimmer = Shimmer::brush(rect);
    // Capped at the card's own height, so the picture shape stays inside a low rectangle.
    const QRect picture(rect.left(), rect.top(), rect.width(), std::min(pictureHeight(), rect.height()));
    painter->setBrush(shimmer);
    painter->drawPath(NetworkPicture::shape(picture, NetworkPicture::Look{qreal(kRadius), true, {}}));
    const QFontMetrics name(nameFont());
    const int x = rect.left() + kCardPadding;
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 to step below it.
    int y = picture.bottom() + 1 + kCardPadding;
    const int w = rect.width() - 2 * kCardPadding;
    // Bars are placed as for left to right and then mirrored. On a card 160 wide, w is 144 and the
    // three bars are 144, 96 and 48 wide.
    painter->drawRoundedRect(mirrored(QRect(x, y + 2, w, name.height() - 4), rect, direction), 4, 4);
    y += name.lineSpacing();
    painter->drawRoundedRect(mirrored(QRect(x, y + 2, w * 2 / 3, name.height() - 4), rect, direction), 4, 4);
    y += name.lineSpacing() + 4;
    painter->drawRoundedRect(mirrored(QRect(x, y + 2, w / 3, kSarSide), rect, direction), 4, 4);
    painter->restore();
}

void ProductCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
    const auto *model = qobject_cast<const ProductGridModel *>(index.model());
    if (!model) {
        paintPlaceholder(painter, option.rect, option.direction);
        return;
    }
    ++m_paintedCards;
    const int row = index.row();
    const ProductEntity &product = model->productAt(row);
    const QRect card = option.rect;
    const Qt::LayoutDirection direction = option.direction;
    const bool inCart = model->isInCart(row);
    const bool imageOnly = AppVars::showOnlyImage;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The card: white, rounded, a faint shadow below.
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0, 18));
    // Reaches one pixel below the card; the white card drawn next covers the rest, leaving a thin
    // edge.
    painter->drawRoundedRect(card.adjusted(0, 2, 0, 1), kRadius, kRadius);
    painter->setBrush(Qt::white);
    painter->drawRoundedRect(card, kRadius, kRadius);

    // The picture.
    const QRect picture = imageOnly ? card : QRect(card.left(), card.top(), card.width(), pictureHeight());
    const NetworkPicture::Look look{qreal(kRadius), !imageOnly, AppColors::grey(100)};
    NetworkPicture::paint(*painter, picture, model->imageUrlAt(row), look, m_spinAngle);

    if (!imageOnly) {
        const QFont nf = nameFont();
        const QFontMetrics name(nf);
        const int textWidth = card.width() - 2 * kCardPadding;
        QTextOption text;
        text.setTextDirection(direction);
        // Resolves to the physical side: left stays left for left to right and becomes right for
        // right to left.
        text.setAlignment(QStyle::visualAlignment(direction, Qt::AlignLeft | Qt::AlignVCenter));
        // nameLines has already split the text, so each entry must stay on one line.
        text.setWrapMode(QTextOption::NoWrap);
        painter->setFont(nf);
        painter->setPen(AppColors::text);
        // This y moves with the name lines. The price below starts again from the picture with two
        // lines counted, so it keeps its place under a one-line name.
        int y = picture.bottom() + 1 + kCardPadding;
        for (const QString &line : nameLines(product.productName.value_or(QString()), nf, textWidth, direction)) {
            painter->drawText(QRectF(card.left() + kCardPadding, y, textWidth, name.lineSpacing()), line, text);
            y += name.lineSpacing();
        }
        // The price with VAT, then the riyal sign.
        y = picture.bottom() + 1 + kCardPadding + 2 * name.lineSpacing() + 4;
        const QFont pf = priceFont();
        // Measured on the painter's own device, in fractions, with a pixel
        // to spare: a whole-pixel width measured elsewhere can come out a
        // hair short when painted and cut a price that fits ("0.1…").
        const QFontMetricsF price(pf, painter->device());
        const QString amount = PriceText::card(product.salePrice);
        const int lineHeight = std::max(int(std::ceil(price.height())), kSarSide);
        // What the sign and its gap leave for the amount. On a card 180 wide, textWidth is 164 and
        // room 145: an amount measuring 52.3 gets 53 + 1 = 54 pixels and is shown whole, while one
        // needing 150 is elided to 145.
        const int room = textWidth - kSarSide - 4;
        const int natural = int(std::ceil(price.horizontalAdvance(amount))) + 1;
        const int amountWidth = std::min(natural, room);
        const QString shownAmount = natural <= room ? amount : price.elidedText(amount, Qt::ElideRight, room);
        const QRect amountRect =
            mirrored(QRect(card.left() + kCardPadding, y, amountWidth, lineHeight), card, direction);
        // Mirrored within the same card as the amount, so for right to left the sign lands to the
        // left of it.
        const QRect signRect = mirrored(
            QRect(card.left() + kCardPadding + amountWidth + 4, y + (lineHeight - kSarSide) / 2, kSarSide, kSarSide),
            card, direction);
        painter->setFont(pf);
        QTextOption amountOption;
        amountOption.setAlignment(Qt::AlignCenter);
        painter->drawText(QRectF(amountRect), shownAmount, amountOption);
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(signRect, sarSymbol(dpr));
    }

    // The outline: accent for a dish in the cart.
    if (inCart) {
        // A pen 2 wide straddles its path, so the inset of 1 keeps the line within the card; the
        // radius shrinks equally to follow the corner.
        QPen pen(AppColors::accent, 2);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), kRadius - 1, kRadius - 1);
    }
    // Inset by 3, the dashed line lies inside the cart outline, so a focused card in the cart
    // shows both.
    if (option.state & QStyle::State_HasFocus) {
        QPen pen(AppColors::accentShade(200), 1, Qt::DashLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(card).adjusted(3, 3, -3, -3), kRadius - 3, kRadius - 3);
    }
    painter->restore();
}

} // namespace tolvi
