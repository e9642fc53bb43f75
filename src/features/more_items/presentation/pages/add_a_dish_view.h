// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/ui/page.h"

#include <QAbstractButton>

#include <memory>

class QGridLayout;
class QVBoxLayout;

namespace tolvi {

class AddADishCubit;
class CustomFormField;

// The picture box of the add-a-dish form: a rounded border in the primary
// colour around the picked picture (centred), or a picture-with-plus icon
// before one is picked. Tapping it asks for a picture.
class DishPictureBox : public QAbstractButton {
    Q_OBJECT
public:
    explicit DishPictureBox(QWidget *parent = nullptr);
    // The picture file shown; empty for the icon.
    void setPicture(const QString &file);
    const QString &pictureFile() const { return m_file; }
    bool showsPicture() const { return !m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_file;
    QImage m_image;
};

// The add-a-dish form: the picture box and the fields "Plate Name", "Plate
// Description" and "Price" (entries not kept), in one column up to 600
// units of width and in two columns above. There is no save action.
class AddADishView : public Page {
    Q_OBJECT
public:
    explicit AddADishView(std::unique_ptr<AddADishCubit> cubit, QWidget *parent = nullptr);
    ~AddADishView() override;

    AddADishCubit &cubit() const { return *m_cubit; }
    DishPictureBox *pictureBox() const { return m_box; }
    bool isTabletForm() const { return m_tablet; }
    void refresh() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(bool tablet);
    void onState();

    std::unique_ptr<AddADishCubit> m_cubit;
    DishPictureBox *m_box;
    CustomFormField *m_name;
    CustomFormField *m_description;
    CustomFormField *m_price;
    QGridLayout *m_form;
    QVBoxLayout *m_secondColumn;
    bool m_tablet = false;
    bool m_arranged = false;
};

} // namespace tolvi
