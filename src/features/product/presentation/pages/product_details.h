// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/ui/page.h"
#include "core/shared/entities/product_entity.h"

#include <memory>
#include <vector>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tolvi {

class CartCubit;
class LayoutChooser;
class NetworkImageView;
class OrderBtnContainer;
class ProductCubit;
class ProductDetails;
class SpecsList;

// What both details layouts share: the app bar, the picture, the name,
// price and description block, the option groups and the order bar.
class ProductDetailsLayout : public QWidget {
    Q_OBJECT
public:
    ProductDetailsLayout(ProductDetails &page, bool tablet, QWidget *parent = nullptr);
    bool isTablet() const { return m_tablet; }
    SpecsList *specsList() const { return m_specs; }
    OrderBtnContainer *orderBar() const { return m_order; }
    NetworkImageView *picture() const { return m_picture; }
    // Aligns the texts to the start edge of the screen.
    void alignTexts();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The picture, then the name, price and description with the page
    // margins, at the end of `column`; answers the column of that block.
    QVBoxLayout *addPictureAndInfo(ProductDetails &page, QVBoxLayout *column);
    QWidget *buildInfo(ProductDetails &page, QWidget *parent);
    QList<QLabel *> m_texts;
    bool m_tablet;
    NetworkImageView *m_picture = nullptr;
    SpecsList *m_specs = nullptr;
    OrderBtnContainer *m_order = nullptr;
    QWidget *m_stack = nullptr;
};

// Phone layout: one scrolling column (picture one third of the screen height
// tall, name, price, description, option groups) above the order bar.
class ProductDetailsMobileView : public ProductDetailsLayout {
    Q_OBJECT
public:
    explicit ProductDetailsMobileView(ProductDetails &page, QWidget *parent = nullptr)
        : ProductDetailsLayout(page, false, parent) {}
};

// Tablet layout: the picture and text in one half, the option groups
// scrolling in the other, the order bar over the bottom.
class ProductDetailsTabletView : public ProductDetailsLayout {
    Q_OBJECT
public:
    explicit ProductDetailsTabletView(ProductDetails &page, QWidget *parent = nullptr)
        : ProductDetailsLayout(page, true, parent) {}
};

// The details screen of one dish: its option groups are answered, a
// quantity is set, and "Continue" puts the dish in the cart as one line and
// opens the main navigation. The choice lives in the screen's own
// ProductCubit, so a change of layout (more than 600 pixels wide: tablet)
// keeps it, with the quantity and the errors shown.
class ProductDetails : public Page {
    Q_OBJECT
public:
    // `cubit` keeps the choice; "Continue" puts the line into `cart`.
    ProductDetails(ProductEntity product, std::unique_ptr<ProductCubit> cubit, CartCubit &cart,
                   QWidget *parent = nullptr);
    ~ProductDetails() override;

    ProductCubit *cubit() const { return m_cubit.get(); }
    const ProductEntity &product() const { return m_product; }
    ProductDetailsLayout *currentLayout() const;
    bool isTabletLayout() const;

    int quantity() const { return m_quantity; }
    void setQuantity(int quantity);
    // Whether the option row's last validation failed (shown in red).
    bool errorShown(int group, int option) const;
    // Validates every option row; when all are valid puts the dish in the
    // cart, sets the quantity back to 1 and opens the main navigation.
    // Answers whether the dish went in the cart.
    bool pressContinue();

    void refresh() override;

private:
    ProductEntity m_product;
    std::unique_ptr<ProductCubit> m_cubit;
    CartCubit &m_cart;
    int m_quantity = 1;
    std::vector<std::vector<bool>> m_errors; // [group][option]: last validation failed
    LayoutChooser *m_forms;
};

} // namespace tolvi
