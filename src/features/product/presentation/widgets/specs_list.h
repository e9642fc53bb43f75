// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/specification_entity.h"
#include "core/shared/widgets/refreshable.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;

namespace tolvi {

class ProductCubit;
class TextLabel;

// The header of one option group: its name in bold and "choose N" below it
// at the start; a black badge "Required" or "Optional" at the end.
class SectionHeaderRow : public QWidget, public Refreshable {
    Q_OBJECT
public:
    SectionHeaderRow(const SpecificationEntity &group, bool large, QWidget *parent = nullptr);
    void refresh() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    SpecificationEntity m_group;
    bool m_large;
    TextLabel *m_name;
    TextLabel *m_choose;
    QLabel *m_badge;
};

// One option row (ItemType): the option's name at the start; its price label
// and a radio button (single-choice group: RadioTile) or a check box
// (CheckboxTile) in the accent colour at the end. Tapping anywhere on the row
// chooses or toggles the option.
class OptionRow : public QAbstractButton, public Refreshable {
    Q_OBJECT
public:
    OptionRow(ProductCubit *cubit, int groupIndex, SpecificationDetailEntity option, bool single, bool large,
              QWidget *parent = nullptr);
    bool isSingleChoice() const { return m_single; }
    QString priceLabel() const;
    QSize sizeHint() const override;
    void refresh() override;
    // Re-reads whether the option is chosen.
    void sync();

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override {} // the choice decides, not the click

private:
    void onClicked();
    QPointer<ProductCubit> m_cubit;
    int m_group;
    SpecificationDetailEntity m_option;
    bool m_single;
    bool m_large;
};

// The option groups of a dish, each with 12 pixels above and below: its
// header, a 10-pixel gap and one row per option; below a row whose last
// validation failed, "This field is required" in red.
class SpecsList : public QWidget, public Refreshable {
    Q_OBJECT
public:
    // `errorShown(group, option)` tells whether the row's last validation
    // failed.
    using ErrorShown = std::function<bool(int group, int option)>;
    SpecsList(ProductCubit *cubit, ErrorShown errorShown, bool large, QWidget *parent = nullptr);

    OptionRow *row(int group, int option) const;
    // Shows or hides the error texts from errorShown.
    void updateErrors();
    void refresh() override;

private:
    QPointer<ProductCubit> m_cubit;
    ErrorShown m_errorShown;
    struct Row {
        int group;
        int option;
        OptionRow *tile;
        TextLabel *error;
    };
    QList<Row> m_rows;
};

} // namespace tolvi
