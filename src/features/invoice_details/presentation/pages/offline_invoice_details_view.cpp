// SPDX-License-Identifier: Apache-2.0
#include "features/invoice_details/presentation/pages/offline_invoice_details_view.h"

#include "core/helpers/app_vars.h"
#include "core/helpers/cache_helper.h"
#include "core/router/context_extensions.h"
#include "core/router/route_names.h"
#include "core/shared/arguments/nav_bar_args.h"
#include "core/shared/widgets/custom_btn.h"
#include "core/shared/widgets/plain_scroll_area.h"
#include "core/utils/async.h"
#include "core/utils/dimensions.h"
#include "core/utils/logger.h"
#include "core/utils/screen_timers.h"
#include "features/invoice_details/presentation/printing/print_receipt.h"
#include "features/invoice_details/presentation/printing/thermal_receipt.h"
#include "features/invoice_details/presentation/widgets/receipt_widgets.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/payment/presentation/widgets/page_app_bar.h"
#include "generated/s.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvi {

namespace {

QCoro::Task<> loadPosData(QPointer<OfflineInvoiceDetailsView> view, std::optional<PosData> *out,
                          std::function<void()> rebuild) {
    std::optional<PosData> pos;
    try {
        QCoro::Task<std::optional<PosData>> read = CacheHelper::getPosData();
        pos = co_await std::move(read);
    } catch (const std::exception &e) {
        Log::warning(QStringLiteral("receipt screen: the saved point-of-sale details do not decode: ") +
                     QString::fromUtf8(e.what()));
    }
    if (!view)
        co_return;
    *out = std::move(pos);
    rebuild();
}

QCoro::Task<> runPrint(QPointer<OfflineInvoiceDetailsView> view, QImage picture, double margin,
                       std::function<void(const QString &)> showError, std::function<void()> whenDone) {
    QString error;
    try {
        QCoro::Task<PrintResult> print = printReceipt(std::move(picture), margin, view.data());
        const PrintResult result = co_await std::move(print);
        if (result.outcome == PrintOutcome::Failed)
            error = result.error;
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    if (!view)
        co_return;
    if (!error.isEmpty())
        showError(error);
    if (whenDone)
        whenDone();
}

} // namespace

OfflineInvoiceDetailsView::OfflineInvoiceDetailsView(Kind kind, std::shared_ptr<const OfflineInvoiceEntity> invoice,
                                                     CartCubit &cart, std::shared_ptr<ReceiptProgress> progress,
                                                     QWidget *parent)
    : Page(parent), m_kind(kind), m_invoice(std::move(invoice)), m_cart(cart), m_progress(std::move(progress)) {
    setObjectName(kind == Kind::Usb ? QStringLiteral("offlineInvoiceDetailsUsbView")
                                    : QStringLiteral("offlineInvoiceDetailsView"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_appBar = new PageAppBar(&S::invoiceDetailsTitle, this);
    QObject::disconnect(m_appBar->backButton(), &QToolButton::clicked, m_appBar, nullptr);
    connect(m_appBar->backButton(), &QToolButton::clicked, this, [this] { leave(); });
    column->addWidget(m_appBar);

    auto *scroll = plainScrollArea(this, QStringLiteral("receiptScroll"));
    auto *content = new QWidget;
    // The receipt page reads right to left whatever the display language.
    content->setLayoutDirection(Qt::RightToLeft);
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addSpacing(int(Dimensions::h(10)));
    m_captureArea = new QWidget;
    m_captureArea->setObjectName(QStringLiteral("receiptCaptureArea"));
    m_captureArea->setAutoFillBackground(true);
    m_captureArea->setPalette(pal);
    m_captureColumn = new QVBoxLayout(m_captureArea);
    m_captureColumn->setContentsMargins(0, 0, 0, 0);
    m_captureColumn->setSpacing(0);
    body->addLayout(centredRow(m_captureArea));
    body->addSpacing(20);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    m_print = new CustomBtn(&S::invoiceDetailsPrint, [this] { printPressed(); });
    m_print->setObjectName(QStringLiteral("receiptPrint"));
    // For a sale made on this terminal there is no A4 invoice (it is built
    // from the backend's details).
    m_printA4 = new CustomBtn(&S::invoiceDetailsPrintA4, [] {});
    m_printA4->setObjectName(QStringLiteral("receiptPrintA4"));
    buttons->addWidget(m_print, 1);
    buttons->addWidget(m_printA4, 1);
    body->addLayout(buttons);
    body->addSpacing(20);
    body->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    // The saved point-of-sale details are asked for first: a store that
    // answers at once gives them to the one build below, and one that
    // answers later (the blocks are in place by then) has the receipt
    // built again with them.
    spawn(loadPosData(this, &m_storedPosData, [this] {
        if (!m_blocks.isEmpty())
            build();
    }));
    build();

    m_captureTimer.setSingleShot(true);
    m_captureTimer.setInterval(captureDelayMs);
    connect(&m_captureTimer, &QTimer::timeout, this, &OfflineInvoiceDetailsView::captureImage);
    ScreenTimers::current().start(m_captureTimer);
    if (m_progress)
        connect(m_progress.get(), &ReceiptProgress::withdrawn, this, &OfflineInvoiceDetailsView::withdraw);
}

void OfflineInvoiceDetailsView::withdraw() {
    // The sale was not kept: no capture, no printing, and the cart stays
    // for the cashier to confirm again.
    m_captureTimer.stop();
    m_printedAutomatically = true;
    finishProgress();
    if (isVisible())
        ContextExtensions::pop();
}

// A screen left before its capture tells nothing: leaving it ends the sale
// (the home tab), and nobody is to move on from it any more.
OfflineInvoiceDetailsView::~OfflineInvoiceDetailsView() = default;

void OfflineInvoiceDetailsView::finishProgress() {
    if (m_progress)
        m_progress->finish();
}

void OfflineInvoiceDetailsView::build() {
    qDeleteAll(m_blocks);
    m_blocks.clear();
    const OfflineInvoiceEntity invoice = m_invoice ? *m_invoice : OfflineInvoiceEntity{};
    QWidget *logo = companyLogo();
    m_captureColumn->addWidget(logo, 0, Qt::AlignHCenter);
    m_blocks << logo;
    auto *gap = new QWidget;
    gap->setFixedHeight(10);
    m_captureColumn->addWidget(gap);
    m_blocks << gap;
    auto *receipt = new InvoiceOfflineWidget(invoice, m_storedPosData);
    m_captureColumn->addWidget(receipt);
    m_blocks << receipt;
    const bool kitchen = m_kind == Kind::Usb || AppVars::printKitchenInvoice;
    if (kitchen) {
        if (m_kind == Kind::Plain) {
            auto *space = new QWidget;
            space->setFixedHeight(20);
            m_captureColumn->addWidget(space);
            m_blocks << space;
        }
        auto *ticket = new KitchenInvoiceWidget(invoice);
        m_captureColumn->addWidget(ticket);
        m_blocks << ticket;
    }
    m_captureArea->setFixedWidth(captureWidth());
}

int OfflineInvoiceDetailsView::captureWidth() const {
    return receiptWidthOnPage(*this);
}

void OfflineInvoiceDetailsView::captureImage() {
    if (!m_captureArea->isVisible()) {
        finishProgress();
        return;
    }
    QImage shot = ReceiptPicture::capture(*m_captureArea);
    if (!shot.isNull())
        m_picture.set(std::move(shot));
    update();
    // "Print the invoice automatically": the receipt of the sale just made
    // prints as soon as it is captured, once; the sale goes on after that.
    if (m_progress && m_progress->isWithdrawn()) {
        finishProgress();
        return;
    }
    if (m_kind == Kind::Usb && !m_printedAutomatically && !m_picture.isNull() && printsReceiptsAutomatically()) {
        m_printedAutomatically = true;
        startPrint([this] { finishProgress(); });
        return;
    }
    finishProgress();
}

void OfflineInvoiceDetailsView::printPressed() {
    try {
        if (!m_picture.isNull()) {
            startPrint();
            return;
        }
        // The capture may still come: wait for it once, then print what
        // there is. Each press waits and prints on its own.
        auto *wait = new QTimer(this);
        wait->setSingleShot(true);
        wait->setInterval(printWaitMs);
        connect(wait, &QTimer::timeout, this, [this, wait] {
            wait->deleteLater();
            if (m_picture.isNull()) {
                defaultSnackBar(currentS().invoiceDetailsNoPicture(), currentS().error(), Qt::black,
                                NotificationKind::Information);
                return;
            }
            startPrint();
        });
        ScreenTimers::current().start(*wait);
    } catch (const std::exception &e) {
        showPrintError(QString::fromUtf8(e.what()));
    }
}

void OfflineInvoiceDetailsView::startPrint(std::function<void()> whenDone) {
    spawn(runPrint(
        this, m_picture.image(), printMarginPoints(), [this](const QString &text) { showPrintError(text); },
        std::move(whenDone)));
}

void OfflineInvoiceDetailsView::showPrintError(const QString &text) {
    // The screen after checkout tells it as information in red; the other
    // one as an error.
    if (m_kind == Kind::Usb)
        defaultSnackBar(text, QStringLiteral("error"), Qt::red, NotificationKind::Information);
    else
        defaultSnackBar(text, QStringLiteral("error "), Qt::black, NotificationKind::Error);
}

bool OfflineInvoiceDetailsView::handleBack() {
    leave();
    return true;
}

void OfflineInvoiceDetailsView::leave() {
    m_cart.clearCart();
    ContextExtensions::pushReplacementNamed(Routes::bottomNavBar, NavBarArgs(0));
}

void OfflineInvoiceDetailsView::refresh() {
    m_appBar->refresh();
    m_print->refresh();
    m_printA4->refresh();
}

void OfflineInvoiceDetailsView::resizeEvent(QResizeEvent *event) {
    Page::resizeEvent(event);
    m_captureArea->setFixedWidth(captureWidth());
}

} // namespace tolvi
