// SPDX-License-Identifier: Apache-2.0
#include "features/payment/presentation/pages/payment_view.h"

#include "core/helpers/app_vars.h"
#include "core/router/context_extensions.h"
#include "core/router/route_names.h"
#include "core/shared/arguments/nav_bar_args.h"
#include "core/shared/widgets/accessible_tabs.h"
#include "core/shared/widgets/custom_btn.h"
#include "core/shared/widgets/plain_scroll_area.h"
#include "core/shared/widgets/text_label.h"
#include "core/utils/app_colors.h"
#include "core/utils/app_locale.h"
#include "core/utils/async.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/logger.h"
#include "core/utils/notifier.h"
#include "features/invoice_details/presentation/widgets/company_logo.h"
#include "features/main/invoices/presentation/manager/invoice_cubit.h"
#include "features/payment/domain/checkout.h"
#include "features/payment/domain/entities/offline_invoice_details_args.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/payment/presentation/widgets/page_app_bar.h"
#include "features/payment/presentation/widgets/payment_widgets.h"
#include "generated/s.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tolvi {

namespace {
constexpr int kSliderScale = 100; // slider units per percent
} // namespace

PaymentView::PaymentView(CartCubit &cart, std::unique_ptr<InvoiceCubit> invoiceCubit, QWidget *parent)
    : Page(parent), m_cart(cart), m_invoiceCubit(std::move(invoiceCubit)) {
    setObjectName(QStringLiteral("paymentView"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_appBar = new PageAppBar(&S::paymentTitle, this);
    page->addWidget(m_appBar);

    auto *scroll = plainScrollArea(this, QStringLiteral("paymentScroll"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);

    // The two payment methods as tabs, on a light accent band.
    auto *band = new QWidget(content);
    band->setObjectName(QStringLiteral("paymentMethodBand"));
    band->setAttribute(Qt::WA_StyledBackground, true);
    band->setStyleSheet(
        QStringLiteral("#paymentMethodBand { background: %1; }").arg(AppColors::accentShade(50).name()));
    markAsTabList(band);
    m_methodBand = band;
    auto *tabs = new QHBoxLayout(band);
    tabs->setContentsMargins(8, 4, 8, 4);
    m_cardTab = new MethodTab(MethodTab::Icon::CreditCard, &S::paymentCard, band);
    m_cardTab->setObjectName(QStringLiteral("paymentCardTab"));
    m_cashTab = new MethodTab(MethodTab::Icon::Banknote, &S::paymentCash, band);
    m_cashTab->setObjectName(QStringLiteral("paymentCashTab"));
    tabs->addWidget(m_cardTab, 1);
    tabs->addWidget(m_cashTab, 1);
    connect(m_cardTab, &QAbstractButton::clicked, this, [this] { selectMethod(2); });
    connect(m_cashTab, &QAbstractButton::clicked, this, [this] { selectMethod(1); });
    column->addWidget(band);

    auto *block = new QVBoxLayout;
    block->setContentsMargins(16, 8, 16, 0);
    block->setSpacing(0);
    // The discount as a percentage, read and set with a slider.
    m_percentageRow = new TextCart(Tr(QString()), Tr(QString()), content);
    m_percentageRow->setObjectName(QStringLiteral("paymentPercentageRow"));
    block->addWidget(m_percentageRow);
    m_slider = new QSlider(Qt::Horizontal, content);
    m_slider->setObjectName(QStringLiteral("paymentDiscountSlider"));
    m_slider->setFocusPolicy(Qt::StrongFocus);
    m_slider->setSingleStep(kSliderScale);
    m_slider->setPageStep(kSliderScale);
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        if (m_slider->signalsBlocked())
            return;
        setDiscountFromSlider(double(value) / kSliderScale);
    });
    block->addWidget(m_slider);
    block->addSpacing(8);

    // The same discount typed as an amount.
    m_discountField = new PaymentTestField(
        &S::paymentDiscount, [this](const QString &text) { onDiscountText(text); }, content);
    m_discountField->setObjectName(QStringLiteral("paymentDiscountField"));
    block->addWidget(m_discountField);
    block->addSpacing(8);

    // The totals before and after the discount and the tax.
    for (int i = 0; i < 5; ++i) {
        m_summary[i] = new TextCart(Tr(QString()), Tr(QString()), content);
        m_summary[i]->setObjectName(QStringLiteral("paymentSummary_%1").arg(i));
        block->addWidget(m_summary[i]);
    }
    m_summary[0]->setLabel(&S::paymentTotal);
    m_summary[1]->setLabel(&S::paymentDiscount);
    m_summary[2]->setLabel(&S::paymentTotalAfterDiscount);
    m_summary[3]->setLabel(&S::paymentTax);
    m_summary[4]->setLabel(&S::paymentTotalAfterDiscountAndTax);

    // The total the customer pays, tax included: typing one sets the
    // discount that leads to it.
    block->addSpacing(10);
    auto *targetRow = new QHBoxLayout;
    targetRow->setSpacing(8);
    m_targetLabel = new TextLabel(
        &S::paymentTotalIncludesTax, [] { return CustomTextStyle::kTextStyleF14().withWeight(700); }, content);
    m_targetLabel->setObjectName(QStringLiteral("paymentTargetLabel"));
    m_targetField = new PaymentTestField(Tr(QString()), {}, content);
    m_targetField->setObjectName(QStringLiteral("paymentTargetField"));
    m_targetField->setAccessibleLabel(&S::paymentTotalIncludesTax);
    m_targetField->setAction(&S::paymentConfirm, [this] { confirmTarget(); });
    targetRow->addWidget(m_targetLabel);
    targetRow->addWidget(m_targetField, 1);
    block->addLayout(targetRow);
    column->addLayout(block);

    // The sale's two ends: confirming it, or emptying the cart.
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 12, 12, 12);
    buttons->setSpacing(0);
    CustomBtn::Options confirmOptions;
    confirmOptions.margin = 4;
    m_confirm = new CustomBtn(
        &S::paymentConfirmPayment, [this] { confirmPayment(); }, confirmOptions, content);
    m_confirm->setObjectName(QStringLiteral("paymentConfirmPayment"));
    CustomBtn::Options clearOptions;
    clearOptions.background = AppColors::errorRed;
    clearOptions.textColor = Qt::white;
    clearOptions.margin = 4;
    m_clear = new CustomBtn(
        &S::paymentClearCart, [this] { clearCart(); }, clearOptions, content);
    m_clear->setObjectName(QStringLiteral("paymentClearCart"));
    buttons->addWidget(m_confirm, 1);
    buttons->addWidget(m_clear, 1);
    column->addLayout(buttons);
    column->addStretch(1);
    scroll->setWidget(content);
    page->addWidget(scroll, 1);

    // Keyboard order follows the screen from top to bottom.
    setTabOrder(m_appBar->backButton(), m_cardTab);
    setTabOrder(m_cardTab, m_cashTab);
    setTabOrder(m_cashTab, m_slider);
    setTabOrder(m_slider, m_discountField->edit());
    setTabOrder(m_discountField->edit(), m_targetField->edit());
    setTabOrder(m_targetField->edit(), m_targetField->actionButton());
    setTabOrder(m_targetField->actionButton(), m_confirm->button());
    setTabOrder(m_confirm->button(), m_clear->button());

    connect(m_invoiceCubit.get(), &StateHolderBase::changed, this, &PaymentView::onInvoiceState);
    // The receipt that follows shows the company's logo: ask for it now, so
    // that it is there when the receipt is captured.
    CompanyLogo::preloadTerminalLogo();
    connect(&m_cart, &StateHolderBase::changed, this, &PaymentView::updateSummary);
    refresh();
}

PaymentView::~PaymentView() = default;

std::optional<double> PaymentView::maxDiscount() const {
    return Checkout::maxDiscount(AppVars::posData);
}

void PaymentView::selectMethod(int paymentMethodId) {
    m_paymentMethodId = paymentMethodId;
    refresh();
}

void PaymentView::setDiscountFromSlider(double d) {
    const double m = maxDiscount().value_or(0);
    const int divisions = int(m);
    if (divisions <= 0) {
        setDiscount(0);
        return;
    }
    // The slider moves in M divisions.
    const double step = m / divisions;
    setDiscount(std::clamp(std::round(d / step) * step, 0.0, m));
}

void PaymentView::onDiscountText(const QString &text) {
    if (const std::optional<double> d =
            Checkout::discountFromAmount(text, m_cart.grandTotalWithoutTax(), maxDiscount()))
        setDiscount(*d);
}

void PaymentView::confirmTarget() {
    QLineEdit *edit = m_targetField->edit();
    edit->clearFocus();
    const Checkout::TargetOutcome outcome =
        Checkout::discountFromTarget(edit->text(), m_cart.grandTotalWithoutTax(), maxDiscount());
    if (outcome.kind == Checkout::TargetOutcome::Stop)
        return;
    if (outcome.kind == Checkout::TargetOutcome::SetDiscount)
        setDiscount(outcome.discount);
    else
        defaultSnackBar(currentS().paymentDiscountErrorText(), currentS().paymentDiscountError(), Qt::black,
                        NotificationKind::Error);
    edit->clear();
    // The keyboard stays on the field's row.
    m_targetField->actionButton()->setFocus(Qt::OtherFocusReason);
}

void PaymentView::setDiscount(double d) {
    m_discountPercentage = d;
    updateSummary();
}

void PaymentView::updateSummary() {
    const Number s = m_cart.grandTotalWithoutTax();
    Log::dev(QStringLiteral("grandTotal: ") + s.toText());
    const std::optional<double> m = maxDiscount();
    const double d = m_discountPercentage;
    m_percentageRow->setLabel([d](const S &t) {
        // English shows d with two decimals, Arabic in its plain form.
        const QString value = AppLocale::current() == Language::English ? Checkout::twoDecimals(d) : Number(d).toText();
        return t.paymentDiscountPercentage().arg(value);
    });
    // M in its plain form, as read ("10" stays "10"); empty without details.
    m_percentageRow->setValue(Tr(m ? AppVars::posData->salesPeremtion->discountTotal->toText() : QString()));
    {
        const QSignalBlocker block(m_slider);
        m_slider->setRange(0, int(std::lround(m.value_or(0) * kSliderScale)));
        m_slider->setValue(int(std::lround(d * kSliderScale)));
    }
    m_slider->setAccessibleName(currentS().paymentDiscountSlider());
    m_slider->setAccessibleDescription(Checkout::twoDecimals(d) + QLatin1Char('%'));

    const Checkout::Summary sum = Checkout::summary(s, d);
    const double amounts[5] = {sum.total, sum.discount, sum.totalAfterDiscount, sum.tax, sum.totalWithTax};
    for (int i = 0; i < 5; ++i)
        m_summary[i]->setValue(Tr(Checkout::twoDecimals(amounts[i])));
}

void PaymentView::confirmPayment() {
    // What the sale is made of at this moment: d, the method, the lines and
    // the moment of sale. Its number, its invoice and where it goes are the
    // outbox's (through the screen's holder).
    Checkout::Sale sale;
    sale.lines = m_cart.cartList();
    sale.totalWithoutTax = m_cart.grandTotalWithoutTax();
    sale.grandTotal = m_cart.grandTotal();
    sale.discountPercentage = m_discountPercentage;
    sale.paymentMethodId = m_paymentMethodId;
    sale.language = AppLocale::current();
    sale.now = DateTime::now();
    auto receipt = std::make_shared<const OfflineInvoiceEntity>(Checkout::receipt(sale));
    Log::info(QStringLiteral("Offline products: %1").arg(receipt->products.size()));
    // The receipt screen comes on top at once; the holder's outcome follows.
    const bool showReceipt = isVisible();
    m_receipt = showReceipt ? std::make_shared<ReceiptProgress>() : nullptr;
    m_invoicesTabDue = false;
    if (m_receipt)
        connect(m_receipt.get(), &ReceiptProgress::finished, this, &PaymentView::showInvoicesWhenReceiptIsDone);
    spawn(m_invoiceCubit->createInvoice(std::move(sale)));
    // The sale is written (or known not to be) before the outbox first
    // waits: one that did not fit on the disk has no receipt.
    if (m_invoiceCubit->is<InvoiceState::NotSaved>()) {
        m_receipt.reset();
        return;
    }
    if (showReceipt)
        ContextExtensions::pushNamed(Routes::offlineInvoiceDetailsUsbView,
                                     OfflineInvoiceDetailsArgs(receipt, m_receipt));
}

void PaymentView::clearCart() {
    m_cart.clearCart();
    ContextExtensions::pushReplacementNamed(Routes::bottomNavBar, NavBarArgs(0));
}

void PaymentView::onInvoiceState() {
    const InvoiceState::Variant state = m_invoiceCubit->state();
    m_confirm->setShowButton(!std::holds_alternative<InvoiceState::Loading>(state));
    // Reactions run once the confirming call has returned, so the receipt
    // screen is opened before any outcome is acted on, however quickly the
    // holder answers (a sale without network is queued at once).
    QMetaObject::invokeMethod(
        this, [this, state] { react(state); }, Qt::QueuedConnection);
}

void PaymentView::react(const InvoiceState::Variant &state) {
    if (std::holds_alternative<InvoiceState::CreationSuccess>(state)) {
        m_cart.clearCart();
    } else if (std::holds_alternative<InvoiceState::CacheSuccess>(state)) {
        m_cart.clearCart();
        m_invoicesTabDue = true;
        showInvoicesWhenReceiptIsDone();
    } else if (const auto *notSaved = std::get_if<InvoiceState::NotSaved>(&state)) {
        // A full disk. Kept for the next start: the sale is over. Not kept:
        // the cart stays to be confirmed again, and a receipt screen opened
        // for it closes without printing.
        const S &s = currentS();
        if (notSaved->kept) {
            m_cart.clearCart();
        } else if (m_receipt) {
            m_receipt->withdraw();
        }
        defaultSnackBar(notSaved->kept      ? s.paymentKeptForNextStart()
                        : notSaved->failure ? s.paymentRefusedNotSaved()
                                            : s.paymentNotSavedDiskFull(),
                        s.diskFull(), Qt::black, NotificationKind::Error);
    } else if (const auto *error = std::get_if<InvoiceState::Error>(&state)) {
        defaultSnackBar(error->failure.message, QStringLiteral("Error %1").arg(error->failure.code), Qt::black,
                        NotificationKind::Error);
    }
}

void PaymentView::showInvoicesWhenReceiptIsDone() {
    // The receipt screen of a sale queued without network stays until its
    // receipt is captured (and, when chosen, printed): the invoices tab then
    // takes its place. Without a receipt screen there is nothing to wait for.
    if (!m_invoicesTabDue || (m_receipt && !m_receipt->isFinished()))
        return;
    m_invoicesTabDue = false;
    ContextExtensions::pushNamed(Routes::bottomNavBar, NavBarArgs(1));
}

void PaymentView::refresh() {
    // The part of the groove up to the handle is filled: the left part from
    // left to right, the right part from right to left (the style sheet's
    // "sub-page" is always the left one).
    const bool rtl = m_slider->layoutDirection() == Qt::RightToLeft;
    m_slider->setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal { height: 4px; background: %1; border-radius: 2px; }"
                       "QSlider::%4:horizontal { background: %2; border-radius: 2px; }"
                       "QSlider::handle:horizontal { background: %2; width: 18px; height: 18px; margin: -7px 0;"
                       " border-radius: 9px; }"
                       "QSlider::handle:horizontal:focus { border: 2px solid %3; }")
            .arg(AppColors::accentShade(100).name(), AppColors::accent.name(), AppColors::text.name(),
                 rtl ? QStringLiteral("add-page") : QStringLiteral("sub-page")));
    m_methodBand->setAccessibleName(currentS().paymentMethods());
    // At opening "Card" shows selected while no tab has been tapped.
    m_cardTab->setSelected(m_paymentMethodId != 1);
    m_cashTab->setSelected(m_paymentMethodId == 1);
    updateSummary();
}

void PaymentView::didAppear() {
    m_cardTab->setFocus(Qt::OtherFocusReason);
}

} // namespace tolvi
