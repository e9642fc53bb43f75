// SPDX-License-Identifier: Apache-2.0
#include "features/main/home/presentation/widgets/category_list.h"

#include "core/shared/widgets/plain_scroll_area.h"
#include "core/shared/widgets/state_error_widget.h"
#include "core/utils/app_colors.h"
#include "core/utils/asset_files.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/dimensions.h"
#include "core/utils/svg_cache.h"
#include "features/main/home/presentation/manager/category_cubit.h"
#include "features/main/home/presentation/widgets/shimmer.h"

#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QVBoxLayout>

namespace tolvi {

namespace {
// Draws the row of category chips with its loading and error views, and reports which chip was
// clicked. A change in the cubit leads to render, which shows at most one of the three views,
// rebuilds the chips and ends in refresh; refresh renews texts and heights and ends in
// updateSelection. The list does not store the selected position but asks a callback for it, so
// after a click the owner must change its own value first and then call updateSelection. The size
// helpers serve both size hints and painting, which must agree.
constexpr int kChipRadius = 10;
constexpr int kShadow = 3;

QFont chipFont() {
    return CustomTextStyle::kTextStyleF14().withWeight(600).font;
}

// Measured anew on each call, so chips and strip follow the current font; 20 is the room above and
// below the text together.
int chipHeight() {
    return QFontMetrics(chipFont()).height() + 20;
}

// The scaled padding never drops below 12: a scaled value of 9.6 rounds to 10 and gives 12, while
// 18.4 gives 18.
int chipPadding() {
    return std::max(12, int(std::lround(Dimensions::w(16))));
}

// Read from the asset on the first call and kept until the program ends, so painting does not load
// the file again.
const QImage &logo() {
    static const QImage image(assetFile(AppImages::logoWithout));
    return image;
}
} // namespace

// --- CategoryItem

CategoryItem::CategoryItem(Tr name, QWidget *parent) : QAbstractButton(parent), m_name(std::move(name)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    refresh();
}

void CategoryItem::setSelected(bool selected) {
    // updateSelection calls this on every chip; the early return limits repainting to the chips
    // whose state really changes.
    if (m_selected == selected)
        return;
    m_selected = selected;
    setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
    update();
}

QSize CategoryItem::sizeHint() const {
    const QFontMetrics fm(chipFont());
    // The shadow margin counts on both sides: a text 50 wide with padding 16 gives 50 + 32 + 6 =
    // 88.
    return {fm.horizontalAdvance(text()) + 2 * chipPadding() + 2 * kShadow, chipHeight() + 2 * kShadow};
}

void CategoryItem::refresh() {
    setText(m_name());
    setAccessibleName(text());
    setFont(chipFont());
    // A new language or font can change the width, so the layout has to ask for the size hint
    // again.
    updateGeometry();
    update();
}

void CategoryItem::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Insets of 2 above and 4 below move the chip up one pixel and leave more room for the shadow
    // underneath; the height is still chipHeight().
    const QRectF chip = QRectF(rect()).adjusted(kShadow, kShadow - 1, -kShadow, -kShadow - 1);
    p.setPen(Qt::NoPen);
    // Goes from the widest, faintest layer to the narrowest: alpha 8, 14, then 20. The layers
    // overlap, so the shadow darkens towards the chip, and the widest ends one pixel above the
    // widget's lower edge.
    for (int i = kShadow; i >= 1; --i) { // a soft shadow under the chip
        p.setBrush(QColor(0, 0, 0, 8 + (kShadow - i) * 6));
        p.drawRoundedRect(chip.adjusted(-i + 1, i - 1, i - 1, i), kChipRadius + i, kChipRadius + i);
    }
    p.setBrush(m_selected ? AppColors::accent : AppColors::white);
    p.drawRoundedRect(chip, kChipRadius, kChipRadius);
    if (hasFocus()) {
        // The focus ring takes the colour opposite to the fill, so that it shows on both selected
        // and unselected chips.
        p.setPen(QPen(m_selected ? AppColors::white : AppColors::accent, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(chip.adjusted(2, 2, -2, -2), kChipRadius - 2, kChipRadius - 2);
    }
    p.setPen(m_selected ? AppColors::white : AppColors::text);
    p.setFont(chipFont());
    p.drawText(chip, Qt::AlignCenter, text());
}

// --- CategoryShimmerStrip

CategoryShimmerStrip::CategoryShimmerStrip(QWidget *parent) : QWidget(parent), m_band(new Shimmer(this)) {
    setObjectName(QStringLiteral("categoryShimmer"));
    // The hint's width covers four placeholders only; Ignored lets the strip take whatever width
    // the column has.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

namespace {
int shimmerCircle() {
    return std::max(32, int(std::lround(Dimensions::r(44))));
}
int shimmerChipWidth() {
    return shimmerCircle() + 24;
}
} // namespace

QSize CategoryShimmerStrip::sizeHint() const {
    const QFontMetrics fm(CustomTextStyle::kTextStyleF12().font);
    // With a circle of 44 a placeholder is 68 wide and the step 76, so the hint is 304 wide. The
    // height is the circle, a gap, one text line and a margin.
    return {4 * (shimmerChipWidth() + 8), shimmerCircle() + 6 + fm.height() + 8};
}

void CategoryShimmerStrip::paintEvent(QPaintEvent *event) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QFont font = CustomTextStyle::kTextStyleF12().font;
    const QFontMetrics fm(font);
    const int circle = shimmerCircle();
    const int step = shimmerChipWidth() + 8;
    // One brush for the whole strip, not one per disc, shared by all placeholders.
    const QBrush brush = Shimmer::brush(rect());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QString loading = currentS().catalogueLoading();
    for (int i = 0; i < kChips; ++i) {
        int x = i * step;
        // Mirrors the position for right-to-left: in a strip 400 wide with placeholders of 68, the
        // second one moves from 76 to 400 - 76 - 68 = 256.
        if (rtl)
            x = width() - x - shimmerChipWidth();
        const QRect chip(x, 0, shimmerChipWidth(), height());
        // Placeholders outside the area to repaint, such as those past the right edge, are
        // skipped.
        if (!chip.intersects(event->rect()))
            continue;
        const QRect disc(chip.center().x() - circle / 2, 2, circle, circle);
        QPainterPath clip;
        clip.addEllipse(disc);
        // The round clip must end before the text is drawn, because the text lies below the disc
        // and would be cut away.
        p.save();
        p.setClipPath(clip);
        p.fillRect(disc, AppColors::grey(100));
        p.drawImage(disc.adjusted(4, 4, -4, -4), logo());
        p.fillRect(disc, QColor(255, 255, 255, 90)); // the shimmer shows through the logo
        p.restore();
        p.setPen(Qt::NoPen);
        p.setBrush(brush);
        p.setOpacity(0.5);
        p.drawEllipse(disc);
        // restore() has already run, so the opacity is set back by hand; otherwise the text would
        // be half transparent too.
        p.setOpacity(1.0);
        p.setPen(AppColors::grey(600));
        p.setFont(font);
        p.drawText(QRect(chip.left(), disc.bottom() + 4, chip.width(), fm.height() + 2), Qt::AlignCenter, loading);
    }
}

void CategoryShimmerStrip::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The band runs only while the strip is shown: render hides the strip when loading ends, and
    // hideEvent then stops the band.
    m_band->setRunning(true);
}

void CategoryShimmerStrip::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    m_band->setRunning(false);
}

// --- CategoryList

CategoryList::CategoryList(CategoryCubit *cubit, std::function<int()> selected, Select onSelect, QWidget *parent)
    : QWidget(parent), m_cubit(cubit), m_selected(std::move(selected)), m_onSelect(std::move(onSelect)) {
    setObjectName(QStringLiteral("categoryList"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    m_shimmer = new CategoryShimmerStrip(this);
    m_column->addWidget(m_shimmer);

    m_scroll = plainScrollArea(this, QStringLiteral("categoryStrip"));
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_row = new QWidget;
    m_row->setAutoFillBackground(false);
    m_rowLayout = new QHBoxLayout(m_row);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(6);
    // The scroll area takes ownership of the row here, which is why the row was created without a
    // parent.
    m_scroll->setWidget(m_row);
    QScroller::grabGesture(m_scroll->viewport(), QScroller::TouchGesture);
    m_column->addWidget(m_scroll);

    m_error = new StateErrorWidget(Failure{}, this);
    m_error->setObjectName(QStringLiteral("categoryError"));
    m_column->addWidget(m_error);

    if (m_cubit)
        connect(m_cubit, &StateHolderBase::changed, this, &CategoryList::render);
    // The cubit may have reached a state before this widget existed, and the signal alone would
    // miss it.
    render();
}

CategoryItem *CategoryList::chip(int position) const {
    return position >= 0 && position < m_chips.size() ? m_chips[position] : nullptr;
}

int CategoryList::chipCount() const {
    return int(m_chips.size());
}

void CategoryList::render() {
    const auto *state = m_cubit ? &m_cubit->state() : nullptr;
    const bool loading = state && std::holds_alternative<CategoryStates::Loading>(*state);
    const auto *success = state ? std::get_if<CategoryStates::Success>(state) : nullptr;
    const auto *error = state ? std::get_if<CategoryStates::Error>(state) : nullptr;

    m_shimmer->setVisible(loading);
    m_error->setVisible(error != nullptr);
    if (error)
        m_error->setFailure(error->failure);

    // The chips are deleted at once, so a pointer obtained from chip() must not be kept across a
    // state change.
    qDeleteAll(m_chips);
    m_chips.clear();
    // Clears what is left in the layout, such as the closing stretch, which would otherwise pile
    // up with each rebuild. takeAt hands over the item, so it is deleted here.
    while (QLayoutItem *item = m_rowLayout->takeAt(0))
        delete item;
    if (success) {
        auto add = [this](Tr name, int position) {
            auto *item = new CategoryItem(std::move(name), m_row);
            item->setObjectName(QStringLiteral("categoryChip_%1").arg(position));
            connect(item, &QAbstractButton::clicked, this, [this, position] {
                if (m_onSelect)
                    m_onSelect(position);
            });
            m_rowLayout->addWidget(item);
            m_chips << item;
        };
        // "All" takes position 0, which shifts the categories by one: the category at index 1
        // becomes chip 2. A category without a name still gets a chip, so the numbering holds.
        add(Tr(&S::catalogueAll), 0);
        int position = 1;
        for (const CategoryEntity &c : success->categories)
            add(Tr(c.categoryName.value_or(QString())), position++);
        m_rowLayout->addStretch(1);
    }
    m_scroll->setVisible(success != nullptr);
    refresh();
}

void CategoryList::updateSelection() {
    // Without a callback "All" is selected; a position beyond the last chip leaves no chip
    // selected.
    const int selected = m_selected ? m_selected() : 0;
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setSelected(i == selected);
}

void CategoryList::refresh() {
    for (CategoryItem *c : std::as_const(m_chips))
        c->refresh();
    // The chips share one font and so one height; with no chips the same sum is worked out
    // directly, so the strip's height does not depend on its content.
    const int h = m_chips.isEmpty() ? chipHeight() + 2 * kShadow : m_chips.first()->sizeHint().height();
    m_scroll->setFixedHeight(h);
    m_shimmer->setFixedHeight(m_shimmer->sizeHint().height());
    setAccessibleName(currentS().catalogueCategories());
    updateSelection();
}

} // namespace tolvi
