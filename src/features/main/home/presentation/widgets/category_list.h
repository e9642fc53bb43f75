// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/widgets/refreshable.h"
#include "core/utils/tr.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace tolvi {

class CategoryCubit;
class Shimmer;
class StateErrorWidget;

// One category chip: a rounded rectangle with a light shadow holding the
// category's name; accent with white text when selected, white with dark
// text otherwise.
class CategoryItem : public QAbstractButton, public Refreshable {
    Q_OBJECT
public:
    CategoryItem(Tr name, QWidget *parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;
    void refresh() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Tr m_name;
    bool m_selected = false;
};

// The strip of 20 shimmering placeholder chips shown while the categories
// load: the logo in a circle above the text "Loading".
class CategoryShimmerStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChips = 20;
    explicit CategoryShimmerStrip(QWidget *parent = nullptr);
    // As tall as a placeholder chip; as wide as it is given (the chips that
    // do not fit are not drawn).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Shimmer *m_band;
};

// The category strip of the home screen, drawn from the CategoryCubit:
// placeholders while loading, the "All" chip and one chip per category on
// success, the error view on failure, nothing otherwise. The selected chip
// is kept by the home screen (`selected`, 0 for "All", n for the n-th
// category).
class CategoryList : public QWidget, public Refreshable {
    Q_OBJECT
public:
    using Select = std::function<void(int position)>;
    CategoryList(CategoryCubit *cubit, std::function<int()> selected, Select onSelect, QWidget *parent = nullptr);

    // The chip at a position (0 = "All"); nullptr when not shown.
    CategoryItem *chip(int position) const;
    int chipCount() const;
    void refresh() override;
    // Redraws the selection (after a chip was chosen).
    void updateSelection();

private:
    void render();

    QPointer<CategoryCubit> m_cubit;
    std::function<int()> m_selected;
    Select m_onSelect;
    QVBoxLayout *m_column;
    QWidget *m_empty;
    CategoryShimmerStrip *m_shimmer;
    QScrollArea *m_scroll;
    QWidget *m_row;
    QHBoxLayout *m_rowLayout;
    StateErrorWidget *m_error;
    QList<CategoryItem *> m_chips;
};

} // namespace tolvi
