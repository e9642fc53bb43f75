// SPDX-License-Identifier: Apache-2.0
#include "features/more_items/presentation/pages/add_a_dish_view.h"

#include "core/shared/widgets/custom_form_field.h"
#include "core/shared/widgets/layout_chooser.h"
#include "core/shared/widgets/plain_scroll_area.h"
#include "core/utils/app_colors.h"
#include "core/utils/async.h"
#include "core/utils/dimensions.h"
#include "features/more_items/presentation/manager/add_a_dish_cubit.h"
#include "features/more_items/presentation/widgets/items_app_bar.h"
#include "features/more_items/presentation/widgets/more_icons.h"

#include <QGridLayout>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvi {

// --- DishPictureBox

DishPictureBox::DishPictureBox(QWidget *parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("dishPictureBox"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(currentS().addDishPicture());
}

// Decodes the file once and keeps the result, so painting does not read the disk. An empty name or
// an unreadable file leaves m_image null, which makes paintEvent() draw the icon; m_file keeps the
// name even then.
void DishPictureBox::setPicture(const QString &file) {
    m_file = file;
    m_image = {};
    if (!file.isEmpty()) {
        QImageReader reader(file);
        // Applies the orientation stored in the picture's metadata; otherwise a photo taken
        // sideways could appear turned.
        reader.setAutoTransform(true);
        m_image = reader.read();
    }
    update();
}

void DishPictureBox::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The outline is centred on this edge and at most 2 units wide, so one unit of inset keeps it
    // inside the widget.
    const QRectF border = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(hasFocus() ? AppColors::text : AppColors::accent, hasFocus() ? 2 : 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(border, 12, 12);
    const QRect inner = rect().adjusted(8, 8, -8, -8);
    if (!m_image.isNull()) {
        // The picture whole, centred.
        const QSize fitted = m_image.size().scaled(inner.size(), Qt::KeepAspectRatio);
        // An 800 by 600 picture in an inner area of 384 by 184 is fitted to 245 by 184 and
        // centred. Smaller pictures are enlarged in the same way.
        const QRect target(inner.center().x() - fitted.width() / 2, inner.center().y() - fitted.height() / 2,
                           fitted.width(), fitted.height());
        p.drawImage(target, m_image);
        return;
    }
    // The icon shrinks with a small box: an inner height of 30 gives a side of 30 instead of 48.
    const int side = std::min({48, inner.width(), inner.height()});
    const QRect icon(inner.center().x() - side / 2, inner.center().y() - side / 2, side, side);
    p.drawPixmap(icon, moreIconPixmap(MoreIcon::ImagePlus, AppColors::accent, side, devicePixelRatioF()));
}

// --- AddADishView

AddADishView::AddADishView(std::unique_ptr<AddADishCubit> cubit, QWidget *parent)
    : Page(parent), m_cubit(std::move(cubit)) {
    setObjectName(QStringLiteral("addADishViewMobile"));
    // A light page, so that the white fields stand out.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AppColors::pageGrey);
    setPalette(pal);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ItemsAppBar(&S::addDishTitle, Qt::white, AppColors::text, this));
    QScrollArea *scroll = plainScrollArea(this, QStringLiteral("addDishScroll"));
    auto *body = new QWidget;
    auto *content = new QVBoxLayout(body);
    content->setContentsMargins(16, 16, 16, 16);
    m_form = new QGridLayout;
    m_form->setContentsMargins(0, 0, 0, 0);
    // Made without a parent: arrange(true) hands it to m_form and arrange(false) takes it out
    // again.
    m_secondColumn = new QVBoxLayout;
    m_secondColumn->setContentsMargins(0, 0, 0, 0);
    m_secondColumn->setSpacing(10);
    content->addLayout(m_form);
    content->addStretch(1);

    // The box and the fields are made once under body; arrange() only moves them, so typed text
    // survives a change between the forms.
    m_box = new DishPictureBox(body);
    m_name = new CustomFormField(&S::addDishPlateName, nullptr, nullptr, {}, body);
    m_name->setObjectName(QStringLiteral("plateNameField"));
    m_description = new CustomFormField(&S::addDishPlateDescription, nullptr, nullptr, {}, body);
    m_description->setObjectName(QStringLiteral("plateDescriptionField"));
    m_price = new CustomFormField(&S::addDishPrice, nullptr, nullptr, {}, body);
    m_price->setObjectName(QStringLiteral("priceField"));
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    // The picked file comes back as a state change handled in onState(), not as a result here.
    connect(m_box, &QAbstractButton::clicked, this, [this] { spawn(m_cubit->getImage()); });
    connect(m_cubit.get(), &StateHolderBase::changed, this, &AddADishView::onState);
    // Gives the widgets their first places, in one column; resizeEvent() switches to two once a
    // wider size arrives.
    arrange(false);
    refresh();
}

AddADishView::~AddADishView() {
    // In the one-column arrangement the second column is out of the form,
    // and then nothing else owns it.
    if (m_form->indexOf(m_secondColumn) < 0)
        delete m_secondColumn;
}

// The box shows a picture only while the current state is PickedImage; any other state passes an
// empty name and brings the icon back.
void AddADishView::onState() {
    const auto *picked = m_cubit->as<AddADishStates::PickedImage>();
    m_box->setPicture(picked && m_cubit->image() ? *m_cubit->image() : QString());
}

void AddADishView::arrange(bool tablet) {
    // m_tablet already starts as false, so without m_arranged the constructor's arrange(false)
    // would return here and place nothing.
    if (m_arranged && tablet == m_tablet)
        return;
    m_arranged = true;
    m_tablet = tablet;
    setObjectName(tablet ? QStringLiteral("addADishViewTablet") : QStringLiteral("addADishViewMobile"));
    // removeWidget frees the widget's cell without deleting the widget, so it can be added again
    // at a new place.
    for (QWidget *w : {static_cast<QWidget *>(m_box), static_cast<QWidget *>(m_name),
                       static_cast<QWidget *>(m_description), static_cast<QWidget *>(m_price)})
        m_form->removeWidget(w);
    // A QGridLayout does not drop columns once used, so a stretch left on column 1 would keep
    // width for an empty column in the one-column form.
    for (int i = 0; i < m_form->columnCount(); ++i)
        m_form->setColumnStretch(i, 0);
    if (tablet) {
        // Two columns sharing the width, 10 units apart, each aligned at the
        // top: the picture box and "Plate Name"; "Plate Description" and
        // "Price".
        m_form->setHorizontalSpacing(10);
        m_form->setVerticalSpacing(10);
        m_form->addWidget(m_box, 0, 0, Qt::AlignTop);
        m_form->addWidget(m_name, 1, 0, Qt::AlignTop);
        m_secondColumn->addWidget(m_description);
        m_secondColumn->addWidget(m_price);
        m_secondColumn->addStretch(1);
        // Spanning both rows lets the two fields stack at their own heights instead of lining up
        // with the box and the name.
        m_form->addLayout(m_secondColumn, 0, 1, 2, 1);
        m_form->setColumnStretch(0, 1);
        m_form->setColumnStretch(1, 1);
    } else {
        // The fields stay; only their places in the column go.
        while (QLayoutItem *item = m_secondColumn->takeAt(0))
            delete item;
        // On the first call the column has never been in the form, so indexOf gives -1 and there
        // is nothing to remove. Later it must come out, since addLayout() needs a layout without a
        // parent when the tablet form returns.
        if (m_form->indexOf(m_secondColumn) >= 0)
            m_form->removeItem(m_secondColumn);
        m_form->setHorizontalSpacing(0);
        m_form->setVerticalSpacing(10);
        m_form->addWidget(m_box, 0, 0);
        m_form->addWidget(m_name, 1, 0);
        m_form->addWidget(m_description, 2, 0);
        m_form->addWidget(m_price, 3, 0);
    }
    // The box's greatest width depends on m_tablet, so its size is worked out again after each
    // switch.
    refresh();
}

void AddADishView::refresh() {
    const QSizeF window = Dimensions::instance().screenSize();
    // A screen height of 800 gives a box of 240, in both forms.
    const int height = int(std::lround(window.height() * 0.3));
    m_box->setFixedHeight(height);
    // Half the window wide on a tablet, as far as its column allows.
    m_box->setMaximumWidth(m_tablet ? int(std::lround(window.width() / 2)) : QWIDGETSIZE_MAX);
    // The box has no text of its own, so assistive tools rely on this name; it is fetched again to
    // follow the language.
    m_box->setAccessibleName(currentS().addDishPicture());
}

void AddADishView::resizeEvent(QResizeEvent *event) {
    Page::resizeEvent(event);
    // Uses the new width from the event. arrange() returns at once while the form stays the same,
    // so dragging a window edge does not rebuild the layout at each step.
    arrange(LayoutChooser::formFor(event->size().width()) == LayoutChooser::Form::Tablet);
}

} // namespace tolvi
