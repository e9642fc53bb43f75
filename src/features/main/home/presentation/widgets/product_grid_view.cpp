// SPDX-License-Identifier: Apache-2.0
#include "features/main/home/presentation/widgets/product_grid_view.h"

#include "core/helpers/network_image_loader.h"
#include "features/main/home/presentation/widgets/product_card_delegate.h"
#include "features/main/home/presentation/widgets/product_grid_model.h"
#include "features/main/home/presentation/widgets/shimmer.h"
#include "generated/s.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QScrollArea>

namespace tolvi {

namespace {
constexpr int kSpinMs = 60;

// A list view wraps to a new row as soon as the next cell would reach the
// end of its layout width, so two cells and the gap between them never fit a
// viewport exactly their width. The viewport reaches this far past the view's
// end edge (the view clips it); the layout then has room for the second cell
// and none for a third, and the cards sit exactly where the grid puts them.
constexpr int kViewportOverhang = 5;
} // namespace

// The placeholder cards while loading: rows without data that cannot be
// chosen, painted by the delegate as shimmering shapes.
class PlaceholderRows : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    void setCount(int count) {
        if (count == m_count)
            return;
        beginResetModel();
        m_count = count;
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_count; }
    QVariant data(const QModelIndex &, int) const override { return {}; }
    Qt::ItemFlags flags(const QModelIndex &) const override { return Qt::NoItemFlags; }

private:
    int m_count = 0;
};

ProductGridView::ProductGridView(QWidget *parent)
    : QListView(parent), m_placeholderRows(new PlaceholderRows(this)), m_delegate(new ProductCardDelegate(this)) {
    setObjectName(QStringLiteral("productGrid"));
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    // Cards are never shown selected: taps, keys and the mouse select
    // nothing (selectionCommand). Only assistive technology selects, through
    // a card's accessible action, and that opens the card (openSelected).
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(m_delegate);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setFocusPolicy(Qt::StrongFocus);
    // The page shows through between the cards; nothing is drawn on hover.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_Hover, false);
    placeViewport();
    m_band = new Shimmer(viewport());
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    m_spin.setInterval(kSpinMs);
    connect(&m_spin, &QTimer::timeout, this, &ProductGridView::onSpin);
    connect(&NetworkImageLoader::instance(), &NetworkImageLoader::updated, this, &ProductGridView::onPictureUpdated);
    connect(this, &QAbstractItemView::clicked, this, &ProductGridView::open);
    refresh();
}

void ProductGridView::setModel(ProductGridModel *model) {
    if (m_model)
        m_model->disconnect(this);
    m_model = model;
    if (m_model) {
        // The grid is as tall as its rows.
        auto rowsChanged = [this] {
            m_visibleUrls.clear();
            updateGeometry();
        };
        connect(m_model, &QAbstractItemModel::modelReset, this, rowsChanged);
        connect(m_model, &QAbstractItemModel::rowsInserted, this, rowsChanged);
        connect(m_model, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
    }
    showRows();
}

void ProductGridView::setPlaceholderCount(int count) {
    if (count == m_placeholders)
        return;
    m_placeholders = count;
    m_placeholderRows->setCount(count);
    m_band->setRunning(count > 0 && isVisible());
    showRows();
}

// The view shows the placeholder rows or the products.
void ProductGridView::showRows() {
    QAbstractItemModel *rows = m_placeholders > 0 ? static_cast<QAbstractItemModel *>(m_placeholderRows) : m_model;
    if (rows != QListView::model()) {
        QItemSelectionModel *old = selectionModel();
        QListView::setModel(rows);
        if (old != selectionModel())
            delete old;
    }
    m_visibleUrls.clear();
    updateGeometry();
    viewport()->update();
}

int ProductGridView::cellCount() const {
    if (m_placeholders > 0)
        return m_placeholders;
    return m_model ? m_model->rowCount() : 0;
}

int ProductGridView::cardHeight() const {
    if (m_cachedCardHeight < 0)
        m_cachedCardHeight = ProductCardDelegate::cardHeight(cellWidth(width()));
    return m_cachedCardHeight;
}

qint64 ProductGridView::paintedCards() const {
    return m_delegate->paintedCards();
}

int ProductGridView::cellWidth(int width) const {
    return std::max(1, (width - kSpacing * (kColumns - 1)) / kColumns);
}

int ProductGridView::heightForWidth(int) const {
    const int rows = (cellCount() + kColumns - 1) / kColumns;
    return rows > 0 ? rows * cardHeight() + (rows - 1) * kSpacing : 0;
}

QSize ProductGridView::sizeHint() const {
    return {360, heightForWidth(360)};
}
QSize ProductGridView::minimumSizeHint() const {
    return {100, heightForWidth(100)};
}

// Cells of one card and the gap after it; the card is the item.
void ProductGridView::placeCells() {
    const QSize card(cellWidth(width()), cardHeight());
    m_delegate->setCardSize(card);
    const QSize cell = card + QSize(kSpacing, kSpacing);
    if (gridSize() != cell)
        setGridSize(cell);
}

QRect ProductGridView::visualRect(int row) const {
    const QAbstractItemModel *rows = QListView::model();
    if (!rows || row < 0 || row >= rows->rowCount())
        return {};
    return QListView::visualRect(rows->index(row, 0)).translated(viewport()->pos());
}

void ProductGridView::resizeEvent(QResizeEvent *event) {
    placeCells();
    QListView::resizeEvent(event);
}

void ProductGridView::paintEvent(QPaintEvent *event) {
    QListView::paintEvent(event);
    if (m_placeholders > 0 || !m_model)
        return;

    // Pictures: keep those of the cards on screen, give back the queued ones
    // of cards that left it, and keep the progress arcs turning.
    const int count = m_model->rowCount();
    const int step = gridSize().height();
    const QRect visible = viewport()->visibleRegion().boundingRect();
    QMultiHash<QUrl, int> onScreen;
    bool loading = false;
    if (!visible.isEmpty() && step > 0 && count > 0) {
        const int first = std::max(0, visible.top() / step) * kColumns;
        const int last = std::min(count - 1, (visible.bottom() / step) * kColumns + kColumns - 1);
        for (int i = first; i <= last; ++i) {
            const QUrl url = m_model->imageUrlAt(i);
            if (url.isEmpty())
                continue;
            onScreen.insert(url, i);
            const auto status = NetworkImageLoader::instance().peek(url).status;
            loading = loading || status == NetworkImageLoader::Status::Queued ||
                      status == NetworkImageLoader::Status::Loading;
        }
    }
    QSet<QUrl> gone;
    for (auto it = m_visibleUrls.cbegin(); it != m_visibleUrls.cend(); ++it)
        if (!onScreen.contains(it.key()))
            gone.insert(it.key());
    NetworkImageLoader::instance().dropQueued(gone);
    m_visibleUrls = onScreen;
    if (loading && !m_spin.isActive())
        m_spin.start();
    else if (!loading)
        m_spin.stop();
}

void ProductGridView::onPictureUpdated(const QUrl &url) {
    if (!m_model || m_placeholders > 0)
        return;
    const auto rows = m_visibleUrls.values(url);
    for (int row : rows)
        update(m_model->index(row));
}

void ProductGridView::onSpin() {
    m_spinAngle = (m_spinAngle + 30) % 360;
    m_delegate->setSpinAngle(m_spinAngle);
    bool any = false;
    if (m_model && m_placeholders == 0) {
        for (auto it = m_visibleUrls.cbegin(); it != m_visibleUrls.cend(); ++it) {
            const auto status = NetworkImageLoader::instance().peek(it.key()).status;
            if (status == NetworkImageLoader::Status::Queued || status == NetworkImageLoader::Status::Loading) {
                update(m_model->index(it.value()));
                any = true;
            }
        }
    }
    if (!any)
        m_spin.stop();
}

QItemSelectionModel::SelectionFlags ProductGridView::selectionCommand(const QModelIndex &, const QEvent *) const {
    return QItemSelectionModel::NoUpdate;
}

void ProductGridView::setSelectionModel(QItemSelectionModel *selectionModel) {
    QListView::setSelectionModel(selectionModel);
    if (selectionModel)
        connect(selectionModel, &QItemSelectionModel::selectionChanged, this, &ProductGridView::openSelected);
}

// A card's accessible action (Toggle: Qt gives list items no other) selects
// it; the card opens as a tap opens it, and the selection goes again.
void ProductGridView::openSelected() {
    const QModelIndexList chosen = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (chosen.isEmpty())
        return;
    const QModelIndex card = chosen.first();
    selectionModel()->clearSelection();
    setCurrentIndex(card);
    open(card);
}

void ProductGridView::open(const QModelIndex &index) {
    if (m_placeholders == 0 && m_model && index.isValid() && index.model() == m_model)
        Q_EMIT productClicked(index.row());
}

// Enter and Space open the current card as a tap does; the view does the
// rest (arrows, Home, End, Page Up and Down).
void ProductGridView::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
        if (currentIndex().isValid()) {
            open(currentIndex());
            event->accept();
            return;
        }
        break;
    default: break;
    }
    QListView::keyPressEvent(event);
}

void ProductGridView::scrollTo(const QModelIndex &index, ScrollHint) {
    const QRect r = visualRect(index.row());
    if (!index.isValid() || r.isEmpty())
        return;
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(w)) {
            if (!area->widget())
                return;
            const QPoint centre = mapTo(area->widget(), r.center());
            area->ensureVisible(centre.x(), centre.y(), r.width() / 2 + kSpacing, r.height() / 2 + kSpacing);
            return;
        }
    }
}

void ProductGridView::showEvent(QShowEvent *event) {
    QListView::showEvent(event);
    m_band->setRunning(m_placeholders > 0);
}

void ProductGridView::hideEvent(QHideEvent *event) {
    QListView::hideEvent(event);
    m_band->setRunning(false);
    m_spin.stop();
}

void ProductGridView::changeEvent(QEvent *event) {
    QListView::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        placeViewport();
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::FontChange)
        viewport()->update();
}

// The overhang on the end edge (the margins are not mirrored for right to
// left); below, the gap after the last row, so the view has nothing to scroll.
void ProductGridView::placeViewport() {
    if (layoutDirection() == Qt::RightToLeft)
        setViewportMargins(-kViewportOverhang, 0, 0, -kSpacing);
    else
        setViewportMargins(0, 0, -kViewportOverhang, -kSpacing);
}

void ProductGridView::refresh() {
    m_cachedCardHeight = -1;
    setAccessibleName(currentS().catalogueProducts());
    placeCells();
    updateGeometry();
    viewport()->update();
}

} // namespace tolvi
