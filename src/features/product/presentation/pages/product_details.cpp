// SPDX-License-Identifier: Apache-2.0
#include "features/product/presentation/pages/product_details.h"

#include "core/helpers/network_image_loader.h"
#include "core/router/context_extensions.h"
#include "core/router/route_names.h"
#include "core/shared/arguments/nav_bar_args.h"
#include "core/shared/widgets/key_activation.h"
#include "core/shared/widgets/layout_chooser.h"
#include "core/shared/widgets/network_picture.h"
#include "core/shared/widgets/plain_scroll_area.h"
#include "core/shared/widgets/text_label.h"
#include "core/utils/app_colors.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/dimensions.h"
#include "core/utils/icons.h"
#include "core/utils/logger.h"
#include "core/utils/svg_cache.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/product/presentation/manager/price_text.h"
#include "features/product/presentation/manager/product_cubit.h"
#include "features/product/presentation/widgets/order_btn_container.h"
#include "features/product/presentation/widgets/specs_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvi {

namespace {

// The white bar with the back button.
class DetailsAppBar : public QWidget, public Refreshable {
public:
    // The click handler needs nothing from the bar itself: it asks the router to pop the current
    // screen. The arrow and its accessible name are left to refresh(), called last because it
    // needs m_back to exist.
    explicit DetailsAppBar(QWidget *parent) : QWidget(parent) {
        setObjectName(QStringLiteral("detailsAppBar"));
        setAttribute(Qt::WA_StyledBackground, true);
        setStyleSheet(QStringLiteral("#detailsAppBar { background: white; }"
                                     "#detailsAppBar QToolButton { border: 2px solid transparent; border-radius: 6px; }"
                                     "#detailsAppBar QToolButton:focus { border-color: %1; }")
                          .arg(AppColors::text.name()));
        setFixedHeight(56);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(8, 0, 8, 0);
        m_back = new QToolButton(this);
        m_back->setObjectName(QStringLiteral("backButton"));
        m_back->setAutoRaise(true);
        m_back->setFocusPolicy(Qt::StrongFocus);
        activateOnEnter(m_back);
        connect(m_back, &QToolButton::clicked, this, [] { ContextExtensions::pop(); });
        row->addWidget(m_back);
        row->addStretch(1);
        refresh();
    }
    // Redraws the arrow for the current pixel ratio, direction and language. A pixmap does not
    // follow the layout direction by itself, so in right-to-left layouts scale(-1, 1) mirrors it
    // horizontally before it becomes the icon.
    void refresh() override {
        QPixmap arrow = iconPixmap(AppIcon::ArrowBack, AppColors::text, 24, devicePixelRatioF());
        if (layoutDirection() == Qt::RightToLeft)
            arrow = arrow.transformed(QTransform().scale(-1, 1));
        m_back->setIcon(QIcon(arrow));
        m_back->setIconSize(QSize(24, 24));
        m_back->setAccessibleName(currentS().back());
    }

protected:
    // The arrow is a finished pixmap, so a change of direction has to draw it again.
    void changeEvent(QEvent *event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::LayoutDirectionChange)
            refresh();
    }

private:
    QToolButton *m_back;
};

// A third of the screen height in whole pixels, but at least 120: a height of 800 gives 266, while
// 300 gives 120 instead of 100. The layouts read it once, when they are built.
int pictureHeight() {
    return std::max(120, int(Dimensions::instance().screenSize().height() / 3.0));
}

// The page margins of the text and option blocks.
const QMargins kBlockMargins(16, 12, 16, 12);

// The column of a scroll area's content, with these margins.
QVBoxLayout *scrollColumn(QScrollArea *area, const QMargins &margins) {
    // Created without a parent, because setWidget() below hands it to the scroll area, which then
    // owns it. The column is installed before that call, as QScrollArea expects of a widget's
    // layout.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(margins);
    column->setSpacing(0);
    area->setWidget(content);
    return column;
}

} // namespace

// --- ProductDetailsLayout

ProductDetailsLayout::ProductDetailsLayout(ProductDetails &page, bool tablet, QWidget *parent)
    : QWidget(parent), m_tablet(tablet) {
    setObjectName(tablet ? QStringLiteral("productDetailsTabletView") : QStringLiteral("productDetailsMobileView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new DetailsAppBar(this));

    const ProductEntity &product = page.product();
    // It has no parent yet; addPictureAndInfo() puts it in a column, and that gives it one. This
    // has to happen in both branches below.
    m_picture = new NetworkImageView;
    m_picture->setObjectName(QStringLiteral("productPicture"));
    m_picture->setUrl(product.filePath ? NetworkImageLoader::pictureUrl(*product.filePath) : QUrl());
    m_picture->setFixedHeight(pictureHeight());
    m_picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_picture->setAccessibleName(currentS().productPicture());

    const bool hasGroups = product.specifications && !product.specifications->empty();
    // Both callbacks hold the page by reference, so a layout must not outlive its page. The page's
    // destructor clears the layouts for this reason.
    auto errorShown = [&page](int group, int option) { return page.errorShown(group, option); };
    auto onContinue = [&page] { page.pressContinue(); };

    // The option groups, when the dish has any, at the end of `into`.
    auto addSpecs = [&](QVBoxLayout *into) {
        // Without groups m_specs stays null, which pressContinue() checks before it updates the
        // errors.
        if (!hasGroups)
            return;
        m_specs = new SpecsList(page.cubit(), errorShown, tablet, into->parentWidget());
        into->addWidget(m_specs);
    };

    if (!tablet) {
        auto *scroll = plainScrollArea(this, QStringLiteral("detailsScroll"));
        QVBoxLayout *content = scrollColumn(scroll, QMargins());
        // The answered column is that of the text block, so the option groups added to it get the
        // same page margins as the name and description.
        QVBoxLayout *block = addPictureAndInfo(page, content);
        block->addSpacing(20);
        addSpecs(block);
        block->addSpacing(20);
        content->addStretch(1);
        column->addWidget(scroll, 1);
        // Placed in the outer column, below the scroll area, so the bar stays visible while the
        // content scrolls.
        m_order = new OrderBtnContainer(false, onContinue, this);
        column->addWidget(m_order);
    } else {
        // The two halves and the order bar share this widget as parent. The halves are in its row
        // layout, the bar is not, which lets it lie over them.
        m_stack = new QWidget(this);
        m_stack->setObjectName(QStringLiteral("detailsStack"));
        auto *row = new QHBoxLayout(m_stack);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);

        auto *first = plainScrollArea(m_stack, QStringLiteral("detailsInfoScroll"));
        QVBoxLayout *firstColumn = scrollColumn(first, QMargins());
        addPictureAndInfo(page, firstColumn);
        firstColumn->addStretch(1);
        // The extra space at the end lets the last of the text scroll clear of the order bar,
        // which covers the bottom of both halves. The second half gets the same space.
        firstColumn->addSpacing(int(std::lround(Dimensions::h(150))));

        auto *second = plainScrollArea(m_stack, QStringLiteral("detailsSpecsScroll"));
        QVBoxLayout *secondColumn = scrollColumn(second, kBlockMargins);
        addSpecs(secondColumn);
        secondColumn->addSpacing(int(std::lround(Dimensions::h(150))));
        secondColumn->addStretch(1);

        row->addWidget(first, 1);
        row->addWidget(second, 1);
        column->addWidget(m_stack, 1);
        // No layout manages this bar; resizeEvent() gives it its place and size.
        m_order = new OrderBtnContainer(true, onContinue, m_stack); // over the bottom of the two halves
        m_order->raise();
    }
    // The page's quantity is copied before the signal is connected, so building a layout does not
    // call back into the page. This is also how a quantity survives the switch between phone and
    // tablet layouts.
    m_order->setQuantity(page.quantity());
    connect(m_order, &OrderBtnContainer::quantityChanged, &page, &ProductDetails::setQuantity);
}

// The picture goes straight into `column` and can span its full width, while the text sits in a
// block of its own that carries the margins.
QVBoxLayout *ProductDetailsLayout::addPictureAndInfo(ProductDetails &page, QVBoxLayout *column) {
    column->addWidget(m_picture);
    auto *block = new QWidget(column->parentWidget());
    auto *blockColumn = new QVBoxLayout(block);
    blockColumn->setContentsMargins(kBlockMargins);
    blockColumn->setSpacing(0);
    blockColumn->addWidget(buildInfo(page, block));
    column->addWidget(block);
    return blockColumn;
}

// Missing names and descriptions become empty texts. The name takes all the spare width and wraps,
// while price and sign stay at the top, level with its first line. The style callbacks capture
// `large` by value, so they remain usable after this method returns.
QWidget *ProductDetailsLayout::buildInfo(ProductDetails &page, QWidget *parent) {
    const ProductEntity &product = page.product();
    const bool large = m_tablet;
    auto *info = new QWidget(parent);
    auto *column = new QVBoxLayout(info);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    auto *name = new TextLabel(
        Tr(product.productName.value_or(QString())),
        [large] { return CustomTextStyle::numbered(large ? 20 : 16).withWeight(700); }, info);
    name->setObjectName(QStringLiteral("productName"));
    name->setWordWrap(true);
    auto *price = new TextLabel(
        Tr(PriceText::details(product.salePrice)),
        [large] { return CustomTextStyle::numbered(large ? 20 : 16).withWeight(700); }, info);
    price->setObjectName(QStringLiteral("productPrice"));
    auto *sign = new QLabel(info);
    sign->setObjectName(QStringLiteral("productPriceSign"));
    sign->setPixmap(assetPixmap(AppImages::sarSymbolSvg, QSize(20, 20), devicePixelRatioF(), AppColors::accent));
    sign->setFixedSize(20, 20);
    row->addWidget(name, 1);
    row->addWidget(price, 0, Qt::AlignTop);
    row->addWidget(sign, 0, Qt::AlignTop);
    column->addLayout(row);
    column->addSpacing(10);
    auto *description = new TextLabel(
        Tr(product.productDescription.value_or(QString())),
        [large] { return CustomTextStyle::numbered(large ? 15 : 12).withColor(AppColors::grey(700)); }, info);
    description->setObjectName(QStringLiteral("productDescription"));
    description->setWordWrap(true);
    column->addWidget(description);
    // Kept for alignTexts(), which runs again when the direction changes. The price is not in the
    // list and keeps its own alignment.
    m_texts = {name, description};
    alignTexts();
    return info;
}

// The edge is worked out here from the layout direction, so Qt::AlignAbsolute is needed: without
// it Qt would mirror the flag again, and AlignRight in a right-to-left layout would end up on the
// left.
void ProductDetailsLayout::alignTexts() {
    // Names and descriptions often start with Latin letters: align them to
    // the start edge of the screen, not of their own text.
    const Qt::Alignment start =
        Qt::AlignAbsolute | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    for (QLabel *label : std::as_const(m_texts))
        label->setAlignment(start | Qt::AlignTop);
}

void ProductDetailsLayout::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        alignTexts();
}

// Only the tablet layout places its bar by hand. The bar gets the full width and its preferred
// height at the bottom: in a stack 700 high, a bar of 80 starts at y = 620.
void ProductDetailsLayout::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (m_tablet && m_stack && m_order) {
        const int h = m_order->sizeHint().height();
        m_order->setGeometry(0, m_stack->height() - h, m_stack->width(), h);
        m_order->raise();
    }
}

// --- ProductDetails

ProductDetails::ProductDetails(ProductEntity product, std::unique_ptr<ProductCubit> cubit, CartCubit &cart,
                               QWidget *parent)
    : Page(parent), m_product(std::move(product)), m_cubit(std::move(cubit)), m_cart(cart) {
    setObjectName(QStringLiteral("productDetails"));
    // The order matters from here on: groups() reads the dish set by this call, m_errors is sized
    // from the groups, and the layouts built by choose() read both.
    m_cubit->setProductDetails(m_product);
    const auto &groups = m_cubit->groups();
    // One row per group and one flag per option, all false at first. A group without an option
    // list gets an empty row, so positions still match: groups with 3 options, no list and 2
    // options give rows of 3, 0 and 2.
    m_errors.resize(groups.size());
    for (size_t g = 0; g < groups.size(); ++g)
        m_errors[g].assign(groups[g].specificationDetails ? groups[g].specificationDetails->size() : 0, false);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_forms = new LayoutChooser(this);
    // The layouts are made children of the page, and the widget passed to the builder is ignored.
    // Choice, quantity and errors live in the page, so a newly built layout can pick them up.
    m_forms->setBuilder([this](LayoutChooser::Form form, QWidget *) -> QWidget * {
        if (form == LayoutChooser::Form::Tablet)
            return new ProductDetailsTabletView(*this, this);
        return new ProductDetailsMobileView(*this, this);
    });
    // The page has not been laid out yet, so its own width says nothing; the parent's width stands
    // in for it, or the screen's when there is no parent.
    m_forms->choose(parent ? parent->width() : int(Dimensions::instance().screenSize().width()));
}

ProductDetails::~ProductDetails() {
    // Members such as m_cubit and m_errors are destroyed before QWidget deletes its children, and
    // the layouts refer to them. Clearing the chooser here happens while they still exist.
    m_forms->clear();
}

ProductDetailsLayout *ProductDetails::currentLayout() const {
    // The cast holds because the builder returns nothing but the two ProductDetailsLayout classes.
    // Callers check the result for null.
    return static_cast<ProductDetailsLayout *>(m_forms->current());
}

bool ProductDetails::isTabletLayout() const {
    return currentLayout() && currentLayout()->isTablet();
}

// While the page is hidden or has no width, the form chosen earlier stays.
void ProductDetails::refresh() {
    if (width() > 0 && isVisible())
        m_forms->choose(width());
}

// Reached from the order bar's signal and from pressContinue(). Setting the bar emits
// quantityChanged, which calls this method again with the same number; the comparison then finds
// both equal and the exchange ends.
void ProductDetails::setQuantity(int quantity) {
    m_quantity = std::max(1, quantity);
    ProductDetailsLayout *layout = currentLayout();
    if (layout && layout->orderBar()->quantity() != m_quantity)
        layout->orderBar()->setQuantity(m_quantity);
}

// Positions outside the table, negative ones included, answer false.
bool ProductDetails::errorShown(int group, int option) const {
    if (group < 0 || size_t(group) >= m_errors.size())
        return false;
    const auto &row = m_errors[size_t(group)];
    return option >= 0 && size_t(option) < row.size() && row[size_t(option)];
}

bool ProductDetails::pressContinue() {
    // Every option row is checked; the errors stay until the next press.
    bool valid = true;
    const auto &groups = m_cubit->groups();
    for (size_t g = 0; g < groups.size(); ++g) {
        // A group without options has no rows to check and cannot hold back the dish.
        if (!groups[g].specificationDetails)
            continue;
        const auto &options = *groups[g].specificationDetails;
        for (size_t k = 0; k < options.size(); ++k) {
            // The check runs before `valid` is combined, so a first failure does not stop the loop
            // and each row gets a fresh flag, including rows that have become valid.
            const bool ok = m_cubit->isRowValid(int(g), options[k]);
            m_errors[g][k] = !ok;
            valid = valid && ok;
        }
    }
    // The flags must be stored by now, because the list reads them through errorShown(). It runs
    // before the early return so that failures appear and old errors disappear.
    if (currentLayout() && currentLayout()->specsList())
        currentLayout()->specsList()->updateErrors();
    if (!valid)
        return false;

    // The dish with its chosen options goes into the cart as one line.
    const CartProductEntity line = m_cubit->buildCartLine(m_quantity);
    // The line has already taken m_quantity; resetting the quantity before building it would put
    // each dish in the cart with a quantity of 1.
    m_cart.addProductsToCart(line);
    // The next dish starts again at a quantity of 1.
    setQuantity(1);
    // Back to the menu: the main navigation opens over this screen.
    ContextExtensions::pushNamed(Routes::bottomNavBar, NavBarArgs(0));
    return true;
}

} // namespace tolvi
