// SPDX-License-Identifier: Apache-2.0
#include "features/invoice_details/presentation/pages/invoice_details_view.h"

#include "core/helpers/app_vars.h"
#include "core/helpers/cache_helper.h"
#include "core/printing/ui/print_service.h"
#include "core/shared/arguments/invoice_details_args.h"
#include "core/shared/widgets/custom_btn.h"
#include "core/shared/widgets/plain_scroll_area.h"
#include "core/shared/widgets/state_error_widget.h"
#include "core/shared/widgets/state_loading_widget.h"
#include "core/utils/app_colors.h"
#include "core/utils/app_locale.h"
#include "core/utils/async.h"
#include "core/utils/date_format.h"
#include "core/utils/dimensions.h"
#include "core/utils/logger.h"
#include "core/utils/notifier.h"
#include "core/utils/screen_timers.h"
#include "core/utils/svg_cache.h"
#include "features/invoice_details/domain/a4_invoice.h"
#include "features/invoice_details/domain/number_texts.h"
#include "features/invoice_details/presentation/manager/invoice_details_cubit.h"
#include "features/invoice_details/presentation/printing/print_receipt.h"
#include "features/invoice_details/presentation/widgets/company_logo.h"
#include "features/invoice_details/presentation/widgets/kitchen_online_invoice_widget.h"
#include "features/invoice_details/presentation/widgets/receipt_widgets.h"
#include "features/payment/presentation/widgets/page_app_bar.h"
#include "generated/s.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace tolvi {

namespace {

// Draws one invoice as a receipt page and prints it. Each state the cubit reports goes through
// onState, which picks the empty, loading or error page of the stack, or has showDetails build the
// content anew. Receipt, QR code and kitchen ticket sit in one capture area; a timer started once
// the saved point-of-sale details are read turns it into a picture, which printReceipt prints. The
// A4 road skips the picture and paints from the record. The coroutines can outlive the page, so
// they test a QPointer after a wait.
void paintWhite(QWidget *w) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    w->setPalette(p);
}

// A missing amount counts as 0, so receiptBox can add up totals without testing each part.
double valueOf(const std::optional<Number> &n) {
    return n ? n->toDouble() : 0.0;
}

// A missing value prints as a bare "0"; a present one, zero included, goes through twoDecimals.
QString twoDecimalsOrZero(const std::optional<double> &v) {
    return v ? NumberTexts::twoDecimals(*v) : QStringLiteral("0");
}

// A logo given as a data address or bare Base64; null when it is neither.
QImage inlinePicture(const QString &text) {
    // An address is not decoded: the null image makes logo() go on to its last case, where
    // CompanyLogo gets the address.
    if (text.startsWith(QLatin1String("http:")) || text.startsWith(QLatin1String("https:")) ||
        text.startsWith(QLatin1String("file:")) || text.startsWith(QLatin1String("qrc:")))
        return {};
    // Takes what follows the last comma: "data:image/png;base64,iVBO" gives "iVBO". Without a
    // comma lastIndexOf is -1, so mid(0) takes the whole text, which is the bare Base64 case.
    const QByteArray base64 = text.mid(text.lastIndexOf(QLatin1Char(',')) + 1).trimmed().toLatin1();
    // Strict decoding, because by default Qt skips characters outside the Base64 alphabet and
    // would make bytes of ordinary text. Bytes that decode but are no picture still end as a null
    // image.
    const auto bytes = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    return bytes ? QImage::fromData(*bytes) : QImage();
}

QLabel *pictureLabel(const QImage &image) {
    auto *label = new QLabel;
    label->setFixedSize(80, 80);
    label->setAlignment(Qt::AlignCenter);
    // The longer side becomes 80: a 400x200 logo is drawn 80x40, centred in the fixed square.
    label->setPixmap(QPixmap::fromImage(image.scaled(80, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return label;
}

// The end of a line in the display language's reading direction, kept
// whatever the direction of the text itself (Arabic labels on an English
// page end at the right).
Qt::Alignment endAligned() {
    // AlignAbsolute stops Qt from swapping left and right under a right-to-left layout, so the
    // side chosen here is the side used.
    return Qt::AlignAbsolute | (AppLocale::isRightToLeft() ? Qt::AlignLeft : Qt::AlignRight);
}

} // namespace

// Stack pages and timers are made first, then the state connection, then the request, because
// onState switches between those pages as soon as a state comes in.
InvoiceDetailsView::InvoiceDetailsView(Kind kind, Number id, int source, std::unique_ptr<InvoiceDetailsCubit> cubit,
                                       QWidget *parent)
    : Page(parent), m_kind(kind), m_id(std::move(id)), m_source(source), m_cubit(std::move(cubit)) {
    setObjectName(kind == Kind::Usb ? QStringLiteral("invoiceDetailsUsbView") : QStringLiteral("invoiceDetailsView"));
    paintWhite(this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_appBar = new PageAppBar(&S::invoiceDetailsOnlineTitle, this);
    column->addWidget(m_appBar);

    auto *body = new QWidget(this);
    m_stack = new QStackedLayout(body);
    m_empty = new QWidget;
    m_loading = new StateLoadingWidget;
    // Holds an empty Failure until onState puts in the real one, just before this page is shown.
    m_error = new StateErrorWidget(Failure{});
    m_error->setObjectName(QStringLiteral("invoiceDetailsError"));
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_loading);
    m_stack->addWidget(m_error);
    column->addWidget(body, 1);

    m_captureTimer.setSingleShot(true);
    m_captureTimer.setInterval(captureDelayMs());
    connect(&m_captureTimer, &QTimer::timeout, this, &InvoiceDetailsView::captureImage);
    // Bounds the wait of printReceipt when there is no picture yet: the timeout is passed on as
    // printWaitEnded, which that coroutine awaits.
    m_printWait.setSingleShot(true);
    m_printWait.setInterval(printWaitMs);
    connect(&m_printWait, &QTimer::timeout, this, &InvoiceDetailsView::printWaitEnded);

    connect(m_cubit.get(), &StateHolderBase::changed, this, &InvoiceDetailsView::onState);
    // Called once by hand to show the state the cubit already has, for which this page has
    // received no signal.
    onState();

    InvoiceDetailsEntity request;
    request.id = m_id;
    // For a queue source the cubit reaches Success or Error without suspending, so onState can run
    // inside this call; the connection has to stand above it.
    spawn(m_cubit->getInvoiceDetails(std::move(request), m_source));

    // The saved point-of-sale details first (the receipt falls back on
    // them), then the capture timer.
    spawn([](QPointer<InvoiceDetailsView> self) -> QCoro::Task<> {
        // The page comes in as a parameter, which is copied into the coroutine frame. A captured
        // value would live in the lambda object, which is gone after this statement while the read
        // may still be pending.
        std::optional<PosData> pos;
        try {
            QCoro::Task<std::optional<PosData>> read = CacheHelper::getPosData();
            pos = co_await std::move(read);
        } catch (const std::exception &e) {
            // Not fatal: pos stays empty, and company() then gives "null" for a field the record
            // lacks too.
            Log::warning(QStringLiteral("invoice details: the saved point-of-sale details do not decode: ") +
                         QString::fromUtf8(e.what()));
        }
        if (!self)
            co_return;
        self->m_storedPosData = std::move(pos);
        // A record that arrived first was drawn without the saved details, so it is built again.
        // One that arrives later finds m_storedPosData already set.
        if (const auto *s = self->m_cubit->as<InvoiceDetailsStates::Success>())
            self->showDetails(s->invoiceDetails);
        // Started after the redraw, so the capture delay does not run out while the saved details
        // are still being read.
        ScreenTimers::current().start(self->m_captureTimer);
    }(this));
}

InvoiceDetailsView::~InvoiceDetailsView() = default;

int InvoiceDetailsView::boxWidth() const {
    return receiptWidthOnPage(*this);
}

// Must agree with the -1 and -2 that InvoiceDetailsCubit::getInvoiceDetails tests: the cubit picks
// the data by them, while this picks the logo, QR, net total and A4 handling to go with it.
bool InvoiceDetailsView::fromQueue() const {
    return m_source == InvoiceDetailsArgs::pendingQueue || m_source == InvoiceDetailsArgs::offlineQueue;
}

// Success has no fixed page in the stack: showDetails builds one and makes it current. The last
// branch is left with Initial.
void InvoiceDetailsView::onState() {
    const auto &state = m_cubit->state();
    if (std::holds_alternative<InvoiceDetailsStates::Loading>(state)) {
        m_stack->setCurrentWidget(m_loading);
    } else if (const auto *error = std::get_if<InvoiceDetailsStates::Error>(&state)) {
        m_error->setFailure(error->failure);
        m_stack->setCurrentWidget(m_error);
    } else if (const auto *success = std::get_if<InvoiceDetailsStates::Success>(&state)) {
        showDetails(success->invoiceDetails);
    } else {
        m_stack->setCurrentWidget(m_empty);
    }
}

// Tries the record, then the saved point-of-sale details, then the literal text "null". Only an
// absent value falls through: a record holding an empty name prints an empty line, even if a saved
// name exists.
QString InvoiceDetailsView::company(const std::optional<QString> &own,
                                    const std::function<std::optional<QString>(const PosData &)> &fallback) const {
    if (own)
        return *own;
    if (m_storedPosData) {
        if (std::optional<QString> v = fallback(*m_storedPosData))
            return *v;
    }
    return QStringLiteral("null");
}

// The first case that fits wins, so a queued sale never looks at the record's own logo. The widget
// is returned without a parent; adding it to the layout gives it one.
QWidget *InvoiceDetailsView::logo(const InvoiceDetailsEntity &details) {
    QWidget *out = nullptr;
    if (fromQueue()) {
        // A sale made on this terminal: its receipt shows the terminal's
        // logo, as it did when the sale was made.
        out = new CompanyLogo(CompanyLogo::terminalAddress(), AppImages::logoWithout);
    } else if (!details.companyLogo || details.companyLogo->isEmpty()) {
        out = new CompanyLogo(QString(), AppImages::logoWithout);
    } else if (const QImage inline_ = inlinePicture(*details.companyLogo); !inline_.isNull()) {
        out = pictureLabel(inline_);
    } else {
        // The backend's logo; the program's own logo while it loads and
        // when it cannot be loaded (an address that is none included).
        out = new CompanyLogo(*details.companyLogo, AppImages::logo);
    }
    out->setObjectName(QStringLiteral("invoiceDetailsLogo"));
    return out;
}

// Builds the printed part from top to bottom, with no parent until showDetails adds it to the
// capture area. The labels are fixed Arabic texts, independent of the interface language.
QWidget *InvoiceDetailsView::receiptBox(const InvoiceDetailsEntity &d) {
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("invoiceDetailsReceipt"));
    paintWhite(box);
    auto *c = new QVBoxLayout(box);
    c->setContentsMargins(2, 2, 2, 2);
    c->setSpacing(0);
    c->addWidget(space(5));
    auto *name = new PrinterTextView(company(d.companyName, [](const PosData &p) { return p.companyName; }), 2, 13, 700,
                                     endAligned());
    name->setObjectName(QStringLiteral("receiptCompanyName"));
    c->addWidget(name);
    auto *address = new PrinterTextView(company(d.companyAdress, [](const PosData &p) { return textOf(p.address); }), 2,
                                        13, 800, endAligned());
    address->setObjectName(QStringLiteral("receiptCompanyAddress"));
    c->addWidget(address);
    QWidget *tax = printerTextRow(QStringLiteral("الرقم الضريبى : "),
                                  company(d.companyTaxNymber, [](const PosData &p) { return p.taxNumber; }));
    tax->setObjectName(QStringLiteral("receiptTaxNumber"));
    c->addWidget(tax);
    auto *number = new PrinterTextView(d.orderNumber.value_or(QString()), 1, 25, 900, Qt::AlignCenter);
    number->setObjectName(QStringLiteral("receiptOrderNumber"));
    c->addWidget(number);
    c->addWidget(
        printerRow(QStringLiteral("تاريخ الفاتورة"),
                   d.orderDate ? DateExtensions::stringFormat(d.orderDate->toQDateTime(), DateFormatType::shortDateTime)
                               : QString(),
                   16));
    c->addWidget(printerDivider());
    // value_or returns a temporary that the range-for keeps alive for the whole loop, so the
    // references to its lines stay valid; a record without lines gives no rows.
    for (const OrderDetailsVmEntity &line : d.orderDetailsVm.value_or(std::vector<OrderDetailsVmEntity>{})) {
        QWidget *row =
            printerRow(KitchenOnlineInvoiceWidget::lineTitle(line), KitchenOnlineInvoiceWidget::linePrice(line), 15);
        row->setObjectName(QStringLiteral("receiptLine"));
        c->addWidget(row);
        c->addWidget(space(5));
        // fromQueuedInvoice sets this list even when it is empty, so a queued line without options
        // still gets the widget, with no texts in it.
        if (line.specifications) {
            auto *options = new QWidget;
            options->setObjectName(QStringLiteral("receiptLineOptions"));
            options->setLayoutDirection(Qt::RightToLeft);
            auto *list = new QVBoxLayout(options);
            list->setContentsMargins(50, 0, 50, 0);
            list->setSpacing(0);
            for (const SpecificationsEntity &option : *line.specifications)
                list->addWidget(new PrinterTextView(KitchenOnlineInvoiceWidget::optionText(option, line), 5, 12, 700,
                                                    Qt::AlignRight));
            c->addWidget(options);
        }
    }
    c->addWidget(printerDivider());

    // When the record lacks the total before discount and tax, it is worked back from the others:
    // 115 after both, with a discount of 10 and a tax of 15, gives 115 + 10 - 15 = 110. Missing
    // parts count as 0.
    const double before = d.totaBeforeDiscountAndTax ? d.totaBeforeDiscountAndTax->toDouble()
                                                     : valueOf(d.totalAfterDiscountAndTax) +
                                                           valueOf(d.totalDiscountAmount) - d.totalTax.value_or(0.0);
    const bool backend = !fromQueue();
    // A backend record's own net total comes first; a queued sale, or a record without one, shows
    // the total after discount and tax instead.
    const double net = backend && d.totalNet ? *d.totalNet : valueOf(d.totalAfterDiscountAndTax);
    // The labels are Arabic and need fromUtf8; the object names are plain ASCII, for which Latin-1
    // is enough.
    const auto total = [c](const char *label, const QString &value, const char *name) {
        QWidget *row = printerRow(QString::fromUtf8(label), value, 18);
        row->setObjectName(QString::fromLatin1(name));
        c->addWidget(row);
    };
    total("المجموع", NumberTexts::twoDecimals(before), "receiptTotalBefore");
    total("ضريبة القيمة المضافة", twoDecimalsOrZero(d.totalTax), "receiptTotalTax");
    // This amount is an optional Number, not the optional double twoDecimalsOrZero takes, so the
    // missing case is handled in place with the same "0".
    total("الخصم",
          d.totalDiscountAmount ? NumberTexts::twoDecimals(d.totalDiscountAmount->toDouble()) : QStringLiteral("0"),
          "receiptTotalDiscount");
    c->addWidget(printerDivider());
    total("الصافى", NumberTexts::twoDecimals(net), "receiptTotalNet");
    QString methods;
    // Each name is followed by a space and a tab, the last one included: two methods A and B give
    // "A \tB \t". A payment without a name still adds its separator.
    for (const PaymentListEntity &p : d.paymentList.value_or(std::vector<PaymentListEntity>{}))
        methods += p.paymentMethodName.value_or(QString()) + QStringLiteral(" \t");
    QWidget *payment = printerRow(QStringLiteral("طريقة الدفع"), methods, 16);
    payment->setObjectName(QStringLiteral("receiptPaymentMethods"));
    c->addWidget(payment);
    c->addWidget(space(10));
    c->addWidget(printerDivider());
    QWidget *phone =
        printerTextRow(QStringLiteral("الجوال : "), company(d.companyPhone, [](const PosData &p) { return p.phone; }));
    phone->setObjectName(QStringLiteral("receiptPhone"));
    c->addWidget(phone);
    box->setFixedWidth(boxWidth());
    return box;
}

// Builds the whole content anew from the record, on first arrival and again when the saved
// point-of-sale details come in after it. The member pointers into the old content are replaced
// within this same call, before the deferred deletion can run.
void InvoiceDetailsView::showDetails(const InvoiceDetailsEntity &details) {
    // The QR content before the content is first drawn.
    // A queued sale's receipt carries the QR the terminal made for it.
    if (fromQueue())
        m_qrContent = m_cubit->queuedQrContent();
    else
        m_qrContent = details.barcodeData ? m_cubit->getQrCodeContent(*details.barcodeData) : QString();

    // Deletion waits for the event loop, so code of the old content that is still on the call
    // stack can return first.
    if (m_content) {
        // Out of the screen at once (deleted later): the receipt's printing
        // looks for the capture area among the screen's children.
        m_stack->removeWidget(m_content);
        m_content->hide();
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    m_content = plainScrollArea(nullptr, QStringLiteral("invoiceDetailsScroll"));
    auto *inner = new QWidget;
    paintWhite(inner);
    m_contentColumn = new QVBoxLayout(inner);
    m_contentColumn->setContentsMargins(0, 0, 0, 0);
    m_contentColumn->setSpacing(0);
    m_contentColumn->addWidget(space(10));

    m_captureArea = new QWidget;
    m_captureArea->setObjectName(QStringLiteral("receiptCaptureArea"));
    paintWhite(m_captureArea);
    // As wide as the receipt box: its title, the box, the QR and the ticket
    // are laid out at the width they are drawn at.
    m_captureArea->setFixedWidth(boxWidth());
    auto *area = new QVBoxLayout(m_captureArea);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);
    const bool usb = m_kind == Kind::Usb;
    auto *title =
        new PrinterTextView(QStringLiteral("فاتورة ضريبية مبسطة"), 2, usb ? 15 : 13, usb ? 900 : 700, endAligned());
    title->setObjectName(QStringLiteral("receiptTitle"));
    area->addWidget(title);
    area->addWidget(logo(details), 0, Qt::AlignHCenter);
    area->addWidget(space(8));
    m_receiptBox = receiptBox(details);
    area->addWidget(m_receiptBox);
    area->addWidget(space(20));
    // The Usb page adds the QR widget even when its content is empty; the Plain page then leaves a
    // gap of 10 instead.
    if (usb || !m_qrContent.isEmpty())
        area->addWidget(new QrCodeGenerator(m_qrContent, 150), 0, Qt::AlignHCenter);
    else
        area->addWidget(space(10));
    // Cleared first, because the ticket is optional and resizeEvent tests this pointer; it must
    // not keep naming the ticket of the content just removed.
    m_kitchen = nullptr;
    if (usb || AppVars::printKitchenInvoice) {
        m_kitchen = new KitchenOnlineInvoiceWidget(details);
        // width() is already the fixed width set in receiptBox, since Qt resizes a widget at once
        // when its new limits exclude its size.
        m_kitchen->setFixedWidth(m_receiptBox->width());
        area->addWidget(m_kitchen);
    }
    m_contentColumn->addLayout(centredRow(m_captureArea));
    m_contentColumn->addWidget(space(30));

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    // The buttons stand outside the capture area, so they do not appear in the printed picture.
    // Each click spawns its own coroutine.
    m_print = new CustomBtn(&S::invoiceDetailsPrint, [this] { spawn(printReceipt()); });
    m_print->setObjectName(QStringLiteral("invoiceDetailsPrint"));
    m_printA4 = new CustomBtn(&S::invoiceDetailsPrintA4, [this] { spawn(printA4PDF()); });
    m_printA4->setObjectName(QStringLiteral("invoiceDetailsPrintA4"));
    buttons->addWidget(m_print, 1);
    buttons->addWidget(m_printA4, 1);
    m_contentColumn->addLayout(buttons);
    m_contentColumn->addStretch(1);
    // The scroll area takes ownership of inner, so deleting m_content later removes everything
    // built here. The cast relies on plainScrollArea having made the widget.
    static_cast<QScrollArea *>(m_content)->setWidget(inner);
    m_stack->addWidget(m_content);
    m_stack->setCurrentWidget(m_content);
}

// Runs when the capture timer fires. If the receipt is not built or not visible, or the shot is
// null, m_picture stays as it was and printReceipt decides what to do without one.
void InvoiceDetailsView::captureImage() {
    if (!m_captureArea || !m_captureArea->isVisible())
        return;
    QImage shot = ReceiptPicture::capture(*m_captureArea);
    if (shot.isNull())
        return;
    m_picture.set(std::move(shot));
    // The picture is kept as it was drawn, not as PNG: its size in memory.
    if (m_kind == Kind::Plain)
        Log::info(QStringLiteral("Captured image: %1 bytes (%2x%3, grey)")
                      .arg(m_picture.image().sizeInBytes())
                      .arg(m_picture.image().width())
                      .arg(m_picture.image().height()));
    update();
}

// Usb reports in red as information, Plain in black as an error; the message itself is the same.
void InvoiceDetailsView::printError(const QString &message) {
    if (m_kind == Kind::Usb)
        defaultSnackBar(message, QStringLiteral("error"), AppColors::errorRed, NotificationKind::Information);
    else
        defaultSnackBar(message, QStringLiteral("error "), Qt::black, NotificationKind::Error);
}

void InvoiceDetailsView::a4Error(const QString &message) {
    defaultSnackBar(message, currentS().error(), Qt::black, NotificationKind::Error);
}

// Prints the captured picture, not the live widgets. Without a picture it waits once for
// m_printWait and looks again, which covers a click made before the capture delay has passed.
QCoro::Task<> InvoiceDetailsView::printReceipt() {
    QPointer<InvoiceDetailsView> self(this);
    if (m_picture.isNull()) {
        ScreenTimers::current().start(m_printWait);
        // Resumes on the timer's signal, not on the capture: a picture that comes early is still
        // printed only after the full wait.
        co_await qCoro(this, &InvoiceDetailsView::printWaitEnded);
        // Must come before m_picture is read again, as the page may have been closed during the
        // wait.
        if (!self)
            co_return;
    }
    if (m_picture.isNull()) {
        defaultSnackBar(currentS().invoiceDetailsNoPicture(), currentS().error(), Qt::black,
                        NotificationKind::Information);
        co_return;
    }
    // The same road as every receipt screen: the thermal printer when one
    // is chosen, else the print service.
    QCoro::Task<PrintResult> print = tolvi::printReceipt(m_picture.image(), rollMarginPoints, this);
    const PrintResult result = co_await std::move(print);
    // Other outcomes pass in silence, and a failure after the page has closed is not reported.
    if (self && result.outcome == PrintOutcome::Failed)
        self->printError(result.error);
}

// Does nothing unless a record is shown. The pointer into the cubit's state is used up before the
// co_await, since a later state would replace what it points to.
QCoro::Task<> InvoiceDetailsView::printA4PDF() {
    const auto *success = m_cubit->as<InvoiceDetailsStates::Success>();
    if (!success)
        co_return;
    // Refused up front with a message of its own, because a record rebuilt from a queue lacks
    // amounts the A4 page needs.
    if (fromQueue()) {
        a4Error(currentS().a4InvoiceFromQueue());
        co_return;
    }
    auto prepared = A4Invoice::prepare(success->invoiceDetails, AppLocale::current());
    // prepare gives either a page or the reason there is none; a bad logo has its own text, and
    // any other problem is reported as missing values.
    if (const auto *problem = std::get_if<A4Invoice::Problem>(&prepared)) {
        a4Error(*problem == A4Invoice::Problem::BadLogo ? currentS().a4InvoiceBadLogo()
                                                        : currentS().a4InvoiceMissingValues());
        co_return;
    }
    QPointer<InvoiceDetailsView> self(this);
    PrintDocument document;
    document.jobName = QStringLiteral("Document");
    document.pageSize = A4Invoice::pageSize();
    // The page is moved into the lambda, so drawing depends neither on this view nor on the
    // cubit's state while the print service works. The int argument is ignored: every call paints
    // the same page.
    document.drawPage = [page = std::get<A4Invoice::Page>(std::move(prepared))](QPainter &painter, int) {
        A4Invoice::paint(painter, page);
    };
    QCoro::Task<PrintResult> print = PrintService::current().print(std::move(document), this);
    const PrintResult result = co_await std::move(print);
    if (self && result.outcome == PrintOutcome::Failed)
        self->a4Error(currentS().a4InvoicePrintFailed().arg(result.error));
}

// Passes a refresh on to the app bar, the error page and the buttons. The buttons do not exist
// before the first showDetails, hence the tests.
void InvoiceDetailsView::refresh() {
    m_appBar->refresh();
    m_error->refresh();
    if (m_print)
        m_print->refresh();
    if (m_printA4)
        m_printA4->refresh();
}

void InvoiceDetailsView::resizeEvent(QResizeEvent *event) {
    Page::resizeEvent(event);
    // A set receipt box implies a set capture area, as showDetails makes the area first. Both take
    // the same width because the box fills the area without margins, and the ticket, when there is
    // one, follows the box.
    if (m_receiptBox) {
        m_captureArea->setFixedWidth(boxWidth());
        m_receiptBox->setFixedWidth(boxWidth());
        if (m_kitchen)
            m_kitchen->setFixedWidth(m_receiptBox->width());
    }
}

} // namespace tolvi
