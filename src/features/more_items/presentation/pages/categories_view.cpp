// SPDX-License-Identifier: Apache-2.0
#include "features/more_items/presentation/pages/categories_view.h"

#include "core/helpers/app_vars.h"
#include "core/router/context_extensions.h"
#include "core/router/route_names.h"
#include "core/shared/widgets/layout_chooser.h"
#include "core/shared/widgets/plain_scroll_area.h"
#include "core/shared/widgets/text_label.h"
#include "core/utils/app_colors.h"
#include "core/utils/custom_text_style.h"
#include "features/more_items/presentation/widgets/categoriy_list_item.h"
#include "features/more_items/presentation/widgets/items_app_bar.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvi {

// Builds a scrolling page with one tappable entry per given category, all in a grid layout that
// serves as either one column or two. Two separate tests shape it: arrange() picks the columns
// from AppVars::isMobile, while resizeEvent() judges the width and changes just m_tablet and the
// object name. A changed AppVars::isMobile therefore takes effect at the next refresh().
CategoriesView::CategoriesView(std::vector<SampleCategory> categories, QWidget *parent) : Page(parent) {
    setObjectName(QStringLiteral("categoriesViewMobile"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ItemsAppBar(&S::categoriesTitle, Qt::white, AppColors::text, this));
    QScrollArea *scroll = plainScrollArea(this, QStringLiteral("categoriesScroll"));
    m_body = new QWidget;
    auto *content = new QVBoxLayout(m_body);
    content->setContentsMargins(16, 16, 16, 16);
    content->setSpacing(0);
    auto *heading = new TextLabel(
        &S::categoriesChoose, [] { return CustomTextStyle::kTextStyleF16().withWeight(700); }, m_body);
    heading->setObjectName(QStringLiteral("categoriesHeading"));
    content->addWidget(heading);
    content->addSpacing(10);
    m_grid = new QGridLayout;
    m_grid->setContentsMargins(0, 0, 0, 0);
    content->addLayout(m_grid);
    content->addStretch(1);
    for (const SampleCategory &category : categories) {
        auto *item = new CategoriyListItem(category.image, category.name, m_body);
        item->setObjectName(QStringLiteral("category_") + category.name);
        connect(item, &QAbstractButton::clicked, this, [] { ContextExtensions::pushNamed(Routes::addADishView); });
        m_items << item;
    }
    scroll->setWidget(m_body);
    column->addWidget(scroll, 1);
    // Has to come after the loop: arrange() places what it finds in m_items and then skips its
    // work until the mode changes.
    refresh();
}

void CategoriesView::arrange() {
    const bool grid = !AppVars::isMobile;
    // On a mobile device grid equals the initial m_gridMode, so m_arranged is what lets the first
    // call through.
    if (m_arranged && grid == m_gridMode)
        return;
    m_arranged = true;
    m_gridMode = grid;
    // The entries leave their cells but stay children of m_body, ready to be placed again.
    for (CategoriyListItem *item : std::as_const(m_items))
        m_grid->removeWidget(item);
    if (grid) {
        // Two columns, 10 units between rows and columns.
        m_grid->setHorizontalSpacing(10);
        m_grid->setVerticalSpacing(10);
        // Fills row by row: entry 5 goes to row 5 / 2 = 2, column 5 % 2 = 1, and eight entries
        // take four rows.
        for (int i = 0; i < m_items.size(); ++i)
            m_grid->addWidget(m_items[i], i / 2, i % 2);
    } else {
        // One column, 8 units above and below each entry.
        m_grid->setHorizontalSpacing(0);
        // The 16 between two entries is 8 below one plus 8 above the next; the margins add the
        // outer 8 at both ends.
        m_grid->setVerticalSpacing(16);
        m_grid->setContentsMargins(0, 8, 0, 8);
        for (int i = 0; i < m_items.size(); ++i)
            m_grid->addWidget(m_items[i], i, 0);
    }
    // Clears the margins that an earlier one-column arrangement may have left.
    if (grid)
        m_grid->setContentsMargins(0, 0, 0, 0);
}

void CategoriesView::refresh() {
    arrange();
}

void CategoriesView::resizeEvent(QResizeEvent *event) {
    Page::resizeEvent(event);
    const bool tablet = LayoutChooser::formFor(event->size().width()) == LayoutChooser::Form::Tablet;
    // m_tablet starts as false, matching the name set in the constructor, so the name changes only
    // when the width crosses the limit.
    if (tablet != m_tablet) {
        m_tablet = tablet;
        setObjectName(tablet ? QStringLiteral("categoriesViewTablet") : QStringLiteral("categoriesViewMobile"));
    }
}

} // namespace tolvi
