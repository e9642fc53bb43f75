// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/widgets/refreshable.h"

#include <QListView>
#include <QMultiHash>
#include <QTimer>
#include <QUrl>

namespace tolvi {

class PlaceholderRows;
class ProductCardDelegate;
class ProductGridModel;
class Shimmer;

// The two-column grid of product cards: a list view laid out in rows of two
// cells, one item per card. It is as tall as all its rows (the page around it
// scrolls) and the view paints, and asks pictures for, only the cards inside
// the visible part: a menu of thousands of dishes costs what one screen of
// cards costs. While loading it shows shimmering placeholder cards instead.
// Cards are painted by ProductCardDelegate; the view gives the hit testing,
// the keyboard (arrows move between cards, Enter or Space opens one), the
// focus and one accessible entry per card, whose action opens the card.
class ProductGridView : public QListView, public Refreshable {
    Q_OBJECT
public:
    static constexpr int kColumns = 2;
    static constexpr int kSpacing = 4;

    explicit ProductGridView(QWidget *parent = nullptr);

    void setModel(ProductGridModel *model);
    ProductGridModel *model() const { return m_model; }
    ProductCardDelegate *delegate() const { return m_delegate; }
    // Placeholder cards instead of the model's (0: the model's).
    void setPlaceholderCount(int count);
    int placeholderCount() const { return m_placeholders; }

    using QListView::visualRect;
    // Where the card of `row` sits, in this widget's coordinates.
    QRect visualRect(int row) const;
    int cardHeight() const;
    // Cards drawn so far (all paints), for tests and measurements.
    qint64 paintedCards() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void refresh() override;

    // Brings the card into the page's visible part: the view itself does
    // not scroll, the page around it does.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void setSelectionModel(QItemSelectionModel *selectionModel) override;

Q_SIGNALS:
    void productClicked(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;

private:
    // The view shows only a ProductGridModel: the item view's own setter is
    // kept out of reach.
    using QListView::setModel;
    int cellCount() const;
    int cellWidth(int width) const;
    void placeCells();
    void placeViewport();
    void showRows();
    void onPictureUpdated(const QUrl &url);
    void onSpin();
    void open(const QModelIndex &index);
    void openSelected();

    ProductGridModel *m_model = nullptr;
    PlaceholderRows *m_placeholderRows;
    ProductCardDelegate *m_delegate;
    int m_placeholders = 0;
    // Cards on screen at the last paint, by picture address.
    QMultiHash<QUrl, int> m_visibleUrls;
    Shimmer *m_band; // sweeps the placeholder cards while they show
    QTimer m_spin;
    int m_spinAngle = 0;
    mutable int m_cachedCardHeight = -1;
};

} // namespace tolvi
