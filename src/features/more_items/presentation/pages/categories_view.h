// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/ui/page.h"
#include "features/more_items/domain/sample_categories.h"

#include <QPointer>

#include <vector>

class QGridLayout;

namespace tolvi {

class CategoriyListItem;

// The built-in dish categories: the heading "Choose a category" and the
// eight entries, a column on a phone-sized device and a grid of two columns
// otherwise. Tapping an entry opens the add-a-dish form (the category is not
// passed on). The phone form is used up to 600 units of width, the tablet
// form above.
class CategoriesView : public Page {
    Q_OBJECT
public:
    explicit CategoriesView(std::vector<SampleCategory> categories, QWidget *parent = nullptr);
    bool isTabletForm() const { return m_tablet; }
    QList<CategoriyListItem *> items() const { return m_items; }
    void refresh() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange();

    QList<CategoriyListItem *> m_items;
    QWidget *m_body;
    QGridLayout *m_grid;
    bool m_tablet = false;
    bool m_gridMode = false;
    bool m_arranged = false;
};

} // namespace tolvi
