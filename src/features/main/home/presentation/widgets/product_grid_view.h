#pragma once

#include "core/shared/widgets/refreshable.h"

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace tolvi {

class ProductCardDelegate;
class ProductGridModel;

// The two-column grid of product cards. It is as tall as all its rows (the
// page around it scrolls) but paints, and asks pictures for, only the cards
// inside the visible part: a menu of thousands of dishes costs what one
// screen of cards costs. While loading it shows shimmering placeholder cards
// instead. Cards are painted by ProductCardDelegate; no widget per card.
class ProductGridView : public QWidget, public Refreshable {
    Q_OBJECT
public:
    static constexpr int kColumns = 2;
    static constexpr int kSpacing = 4;

    explicit ProductGridView(QWidget *parent = nullptr);
    ~ProductGridView() override;

    void setModel(ProductGridModel *model);
    ProductGridModel *model() const { return m_model; }
    ProductCardDelegate *delegate() const { return m_delegate; }
    // Placeholder cards instead of the model's (0: the model's).
    void setPlaceholderCount(int count);
    int placeholderCount() const { return m_placeholders; }
    int cellCount() const;

    // Where the card of `row` sits, in this widget's coordinates.
    QRect visualRect(int row) const;
    int rowAt(const QPoint &point) const;
    int cardHeight() const;
    // Cards drawn so far (all paints), for tests and measurements.
    qint64 paintedCards() const { return m_paintedCards; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void refresh() override;

Q_SIGNALS:
    void productClicked(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int cellWidth() const;
    QRect cellRect(int index, int width) const;
    void onModelChanged();
    void onPictureUpdated(const QUrl &url);
    void onSpin();
    void ensureRowVisible(int row);
    void setCurrent(int row);

    ProductGridModel *m_model = nullptr;
    ProductCardDelegate *m_delegate;
    int m_placeholders = 0;
    int m_pressedRow = -1;
    int m_current = -1;
    qint64 m_paintedCards = 0;
    // Cards on screen at the last paint, by picture address.
    QMultiHash<QUrl, int> m_visibleUrls;
    QTimer m_spin;
    int m_spinAngle = 0;
    int m_cachedCardHeight = -1;
};

} // namespace tolvi
