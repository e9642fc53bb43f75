// SPDX-License-Identifier: Apache-2.0
#include "features/more_items/presentation/widgets/categoriy_list_item.h"

#include "core/helpers/app_vars.h"
#include "core/shared/widgets/network_picture.h"
#include "core/shared/widgets/text_label.h"
#include "core/utils/app_colors.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/dimensions.h"
#include "features/more_items/presentation/widgets/more_icons.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace tolvi {

// --- OvalPicture

OvalPicture::OvalPicture(QWidget *parent) : QWidget(parent) {
    // The loader is shared and reports every address it updates, so pictures of other widgets are
    // filtered out by comparing with `m_url`.
    connect(&NetworkImageLoader::instance(), &NetworkImageLoader::updated, this, [this](const QUrl &url) {
        if (url == m_url)
            sync();
    });
    auto *spin = new QTimer(this);
    spin->setInterval(50);
    connect(spin, &QTimer::timeout, this, [this, spin] {
        if (m_picture.status != NetworkImageLoader::Status::Queued &&
            m_picture.status != NetworkImageLoader::Status::Loading) {
            spin->stop();
            return;
        }
        // Each tick of 50 ms turns the indicator by 20 degrees, so a full turn takes 18 ticks, or
        // 900 ms. The remainder keeps the angle below 360: 340 is followed by 0.
        m_spin = (m_spin + 20) % 360;
        update();
    });
    spin->start();
}

void OvalPicture::setUrl(const QUrl &url) {
    if (url == m_url)
        return;
    m_url = url;
    m_picture = {};
    sync();
}

// Asks the loader again on every show, so the widget paints the state the loader has now and not
// the one from its last request.
void OvalPicture::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    sync();
}

// An empty address counts as failed without asking the loader, so the error mark appears instead
// of an endless progress indicator.
void OvalPicture::sync() {
    if (m_url.isEmpty())
        m_picture = {NetworkImageLoader::Status::Failed, {}, 0, -1};
    else
        m_picture = NetworkImageLoader::instance().request(m_url);
    update();
}

void OvalPicture::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area = rect();
    switch (m_picture.status) {
    case NetworkImageLoader::Status::Ready: {
        QPainterPath oval;
        oval.addEllipse(QRectF(area));
        // The clip has to be set before drawing, since it affects only what is painted afterwards.
        p.setClipPath(oval);
        p.drawPixmap(area, NetworkPicture::coverPixmap(m_url, m_picture.image, area.size(), devicePixelRatioF()));
        break;
    }
    case NetworkImageLoader::Status::Failed: {
        // The mark shrinks with a small widget and stays square: 80 by 200 gives 50, while 30 by
        // 200 gives 30.
        const int side = std::min({50, area.width(), area.height()});
        const QRect mark(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
        p.drawPixmap(mark, moreIconPixmap(MoreIcon::ErrorMark, AppColors::errorRed, side, devicePixelRatioF()));
        break;
    }
    // Covers the states before a result, queued and loading, with an indicator of at most 40.
    default: {
        const int side = std::min({40, area.width(), area.height()});
        const QRect spinner(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
        NetworkPicture::paintProgress(p, spinner, m_picture.received, m_picture.expected, m_spin);
    }
    }
}

// --- CategoriyListItem

CategoriyListItem::CategoriyListItem(QUrl image, QString name, QWidget *parent)
    : QAbstractButton(parent), m_name(std::move(name)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(m_name);
    setText(m_name);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);
    m_picture = new OvalPicture(this);
    m_picture->setObjectName(QStringLiteral("categoryPicture"));
    // Clicks on the picture, and on the label below, pass through to the button; otherwise the
    // children would cover most of its area.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture->setUrl(image);
    m_label = new TextLabel(
        m_name, [] { return CustomTextStyle::kTextStyleF14(); }, this);
    m_label->setObjectName(QStringLiteral("categoryName"));
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_picture);
    row->addSpacing(10);
    row->addWidget(m_label, 1);
    refresh();
}

// The size depends on the kind of device and on the scale from Dimensions, so both are read again
// at each call.
void CategoriyListItem::refresh() {
    const bool phone = AppVars::isMobile;
    m_picture->setFixedSize(int(std::lround(Dimensions::w(phone ? 140 : 80))),
                            int(std::lround(Dimensions::h(phone ? 160 : 200))));
    updateGeometry();
}

QSize CategoriyListItem::sizeHint() const {
    return layout() ? layout()->sizeHint() : QAbstractButton::sizeHint();
}

// Only the focus frame is painted here, as the children draw the picture and the name. The inset
// of 1 keeps the frame inside the widget, because a pen of 1.5 reaches 0.75 to each side of its
// line.
void CategoriyListItem::paintEvent(QPaintEvent *) {
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppColors::text, 1.5));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
}

} // namespace tolvi
