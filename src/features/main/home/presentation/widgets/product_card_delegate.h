// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QStyledItemDelegate>

namespace tolvi {

// Paints one product card of the home grid (the ProductCard): the picture
// across the top (15 % of the screen height, top corners rounded), the name
// in bold cut after two lines, the price with VAT followed by the riyal
// sign; an accent outline when the dish is in the cart. With "Show products
// image only" the picture fills the whole card. Rows of another model than
// ProductGridModel are loading placeholders.
class ProductCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ProductCardDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The height of a card of this width (all cards are alike).
    static int cardHeight(int width);
    static int pictureHeight();
    // A shimmering placeholder card.
    static void paintPlaceholder(QPainter *painter, const QRect &rect, Qt::LayoutDirection direction);
    // The name cut after two lines with an ellipsis, as painted.
    static QStringList nameLines(const QString &name, const QFont &font, int width, Qt::LayoutDirection direction);
    static QFont nameFont();
    static QFont priceFont();

    // Turns the progress arc of pictures still downloading.
    void setSpinAngle(int angle) { m_spinAngle = angle; }
    // The size of every card, set by the grid from its width.
    void setCardSize(QSize size) { m_cardSize = size; }
    // Product cards painted so far (placeholders not counted).
    qint64 paintedCards() const { return m_paintedCards; }

private:
    int m_spinAngle = 0;
    QSize m_cardSize;
    mutable qint64 m_paintedCards = 0;
};

} // namespace tolvi
