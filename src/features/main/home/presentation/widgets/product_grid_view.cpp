#include "features/main/home/presentation/widgets/product_grid_view.h"

#include "core/helpers/network_image_loader.h"
#include "features/main/home/presentation/widgets/product_card_delegate.h"
#include "features/main/home/presentation/widgets/product_grid_model.h"
#include "features/main/home/presentation/widgets/shimmer.h"
#include "generated/s.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace tolvi {

namespace {
constexpr int kSpinMs = 60;
} // namespace

ProductGridView::ProductGridView(QWidget *parent) : QWidget(parent), m_delegate(new ProductCardDelegate(this)) {
    setObjectName(QStringLiteral("productGrid"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_spin.setInterval(kSpinMs);
    connect(&m_spin, &QTimer::timeout, this, &ProductGridView::onSpin);
    connect(&NetworkImageLoader::instance(), &NetworkImageLoader::updated, this, &ProductGridView::onPictureUpdated);
    refresh();
}

ProductGridView::~ProductGridView() { Shimmer::instance().detach(this); }

void ProductGridView::setModel(ProductGridModel *model) {
    if (m_model)
        m_model->disconnect(this);
    m_model = model;
    if (m_model) {
        connect(m_model, &QAbstractItemModel::modelReset, this, &ProductGridView::onModelChanged);
        connect(m_model, &QAbstractItemModel::rowsInserted, this, &ProductGridView::onModelChanged);
        connect(m_model, &QAbstractItemModel::rowsRemoved, this, &ProductGridView::onModelChanged);
        connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { update(); });
    }
    onModelChanged();
}

void ProductGridView::setPlaceholderCount(int count) {
    if (count == m_placeholders)
        return;
    m_placeholders = count;
    if (count > 0 && isVisible())
        Shimmer::instance().attach(this);
    else
        Shimmer::instance().detach(this);
    onModelChanged();
}

int ProductGridView::cellCount() const {
    if (m_placeholders > 0)
        return m_placeholders;
    return m_model ? m_model->rowCount() : 0;
}

void ProductGridView::onModelChanged() {
    m_current = -1;
    m_pressedRow = -1;
    m_visibleUrls.clear();
    updateGeometry();
    update();
}

int ProductGridView::cardHeight() const {
    if (m_cachedCardHeight < 0)
        const_cast<ProductGridView *>(this)->m_cachedCardHeight = ProductCardDelegate::cardHeight(cellWidth());
    return m_cachedCardHeight;
}

int ProductGridView::cellWidth() const { return std::max(1, (width() - kSpacing * (kColumns - 1)) / kColumns); }

int ProductGridView::heightForWidth(int) const {
    const int rows = (cellCount() + kColumns - 1) / kColumns;
    return rows > 0 ? rows * cardHeight() + (rows - 1) * kSpacing : 0;
}

QSize ProductGridView::sizeHint() const { return {360, heightForWidth(360)}; }
QSize ProductGridView::minimumSizeHint() const { return {100, heightForWidth(100)}; }

QRect ProductGridView::cellRect(int index, int width) const {
    const int cw = std::max(1, (width - kSpacing * (kColumns - 1)) / kColumns);
    const int ch = cardHeight();
    const int column = index % kColumns;
    const int row = index / kColumns;
    int x = column * (cw + kSpacing);
    if (layoutDirection() == Qt::RightToLeft)
        x = width - x - cw;
    return {x, row * (ch + kSpacing), cw, ch};
}

QRect ProductGridView::visualRect(int row) const {
    if (row < 0 || row >= cellCount())
        return {};
    return cellRect(row, width());
}

int ProductGridView::rowAt(const QPoint &point) const {
    const int ch = cardHeight() + kSpacing;
    if (point.y() < 0 || ch <= 0)
        return -1;
    const int gridRow = point.y() / ch;
    for (int column = 0; column < kColumns; ++column) {
        const int index = gridRow * kColumns + column;
        if (index < cellCount() && cellRect(index, width()).contains(point))
            return index;
    }
    return -1;
}

void ProductGridView::paintEvent(QPaintEvent *event) {
    const int count = cellCount();
    if (count == 0 || width() <= 0)
        return;
    QPainter painter(this);
    const int step = cardHeight() + kSpacing;
    const QRect area = event->rect();
    const int firstRow = std::max(0, area.top() / step);
    const int lastRow = std::min((count - 1) / kColumns, area.bottom() / step);
    const int first = firstRow * kColumns;
    const int last = std::min(count - 1, lastRow * kColumns + kColumns - 1);

    if (m_placeholders > 0) {
        for (int i = first; i <= last; ++i) {
            const QRect r = cellRect(i, width());
            if (r.intersects(area))
                ProductCardDelegate::paintPlaceholder(&painter, r, layoutDirection());
        }
        return;
    }

    QStyleOptionViewItem option;
    option.initFrom(this);
    option.direction = layoutDirection();
    option.state = QStyle::State_Enabled;
    for (int i = first; i <= last; ++i) {
        const QRect r = cellRect(i, width());
        if (!r.intersects(area))
            continue;
        option.rect = r;
        option.state.setFlag(QStyle::State_HasFocus, hasFocus() && i == m_current);
        m_delegate->paint(&painter, option, m_model->index(i));
        ++m_paintedCards;
    }

    // Pictures: keep those of the cards on screen, give back the queued ones
    // of cards that left it, and keep the progress arcs turning.
    const QRect visible = visibleRegion().boundingRect();
    QMultiHash<QUrl, int> onScreen;
    bool loading = false;
    if (!visible.isEmpty()) {
        const int vFirst = std::max(0, visible.top() / step) * kColumns;
        const int vLast = std::min(count - 1, (visible.bottom() / step) * kColumns + kColumns - 1);
        for (int i = vFirst; i <= vLast; ++i) {
            const QUrl url = m_model->imageUrlAt(i);
            if (url.isEmpty())
                continue;
            onScreen.insert(url, i);
            const auto status = NetworkImageLoader::instance().peek(url).status;
            loading = loading || status == NetworkImageLoader::Status::Queued
                      || status == NetworkImageLoader::Status::Loading;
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
    const auto rows = m_visibleUrls.values(url);
    for (int row : rows)
        update(visualRect(row));
}

void ProductGridView::onSpin() {
    m_spinAngle = (m_spinAngle + 30) % 360;
    m_delegate->setSpinAngle(m_spinAngle);
    bool any = false;
    for (auto it = m_visibleUrls.cbegin(); it != m_visibleUrls.cend(); ++it) {
        const auto status = NetworkImageLoader::instance().peek(it.key()).status;
        if (status == NetworkImageLoader::Status::Queued || status == NetworkImageLoader::Status::Loading) {
            update(visualRect(it.value()));
            any = true;
        }
    }
    if (!any)
        m_spin.stop();
}

void ProductGridView::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && m_placeholders == 0)
        m_pressedRow = rowAt(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void ProductGridView::mouseReleaseEvent(QMouseEvent *event) {
    const int row = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : -1;
    const bool clicked = row >= 0 && row == m_pressedRow;
    m_pressedRow = -1;
    if (clicked) {
        setCurrent(row);
        Q_EMIT productClicked(row);
    }
    QWidget::mouseReleaseEvent(event);
}

void ProductGridView::setCurrent(int row) {
    if (row == m_current)
        return;
    const int old = m_current;
    m_current = row;
    if (old >= 0)
        update(visualRect(old));
    if (row >= 0) {
        update(visualRect(row));
        setAccessibleDescription(m_model ? m_model->data(m_model->index(row), Qt::AccessibleTextRole).toString()
                                         : QString());
    }
}

void ProductGridView::keyPressEvent(QKeyEvent *event) {
    const int count = m_placeholders > 0 ? 0 : cellCount();
    if (count == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int next = m_current < 0 ? 0 : m_current;
    switch (event->key()) {
    case Qt::Key_Right: next += rtl ? -1 : 1; break;
    case Qt::Key_Left: next += rtl ? 1 : -1; break;
    case Qt::Key_Down: next += kColumns; break;
    case Qt::Key_Up: next -= kColumns; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_current >= 0)
            Q_EMIT productClicked(m_current);
        return;
    default: QWidget::keyPressEvent(event); return;
    }
    next = std::clamp(next, 0, count - 1);
    setCurrent(next);
    ensureRowVisible(next);
}

void ProductGridView::ensureRowVisible(int row) {
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(w)) {
            if (!area->widget())
                return;
            const QRect r = visualRect(row);
            const QPoint centre = mapTo(area->widget(), r.center());
            area->ensureVisible(centre.x(), centre.y(), r.width() / 2 + kSpacing, r.height() / 2 + kSpacing);
            return;
        }
    }
}

void ProductGridView::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    if (m_current >= 0)
        update(visualRect(m_current));
}

void ProductGridView::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    if (m_current >= 0)
        update(visualRect(m_current));
}

void ProductGridView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_placeholders > 0)
        Shimmer::instance().attach(this);
}

void ProductGridView::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    Shimmer::instance().detach(this);
    m_spin.stop();
}

void ProductGridView::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::FontChange)
        update();
}

void ProductGridView::refresh() {
    m_cachedCardHeight = -1;
    setAccessibleName(currentS().catalogueProducts());
    updateGeometry();
    update();
}

} // namespace tolvi
