// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/ui/page.h"
#include "core/shared/arguments/receipt_progress.h"
#include "features/main/invoices/presentation/manager/invoice_state.h"

#include <QString>

#include <memory>
#include <optional>

class QSlider;

namespace tolvi {

class CartCubit;
class CustomBtn;
class InvoiceCubit;
class MethodTab;
class PageAppBar;
class PaymentTestField;
class TextCart;
class TextLabel;

// The payment screen: card or cash, the discount (slider in percent, a
// discount amount, or the net amount to pay), the totals, and "Confirm
// payment", which hands the sale to the screen's own InvoiceCubit (the
// invoice, its number and where it goes are the outbox's business) and
// opens the receipt screen with the sale's receipt record. The screen then
// reacts to the holder: a created invoice empties the cart; a queued one
// (no network) empties it and, once the receipt screen has captured (and
// printed) the receipt, shows the invoices tab; a refused one shows the
// failure and keeps the cart.
class PaymentView : public Page {
    Q_OBJECT
public:
    PaymentView(CartCubit &cart, std::unique_ptr<InvoiceCubit> invoiceCubit, QWidget *parent = nullptr);
    ~PaymentView() override;

    InvoiceCubit *invoiceCubit() const { return m_invoiceCubit.get(); }
    int paymentMethodId() const { return m_paymentMethodId; }
    double discountPercentage() const { return m_discountPercentage; }
    // M, or none without point-of-sale details.
    std::optional<double> maxDiscount() const;

    MethodTab *cardTab() const { return m_cardTab; }
    MethodTab *cashTab() const { return m_cashTab; }
    QSlider *slider() const { return m_slider; }
    PaymentTestField *discountField() const { return m_discountField; }
    PaymentTestField *targetField() const { return m_targetField; }
    TextCart *percentageRow() const { return m_percentageRow; }
    // The five summary rows, in order: total, discount, after discount, tax,
    // after discount and tax.
    TextCart *summaryRow(int i) const { return m_summary[i]; }
    CustomBtn *confirmButton() const { return m_confirm; }
    CustomBtn *clearCartButton() const { return m_clear; }

    // "Card" sets the method to 2, "Cash" to 1.
    void selectMethod(int paymentMethodId);
    // The slider moved to d.
    void setDiscountFromSlider(double d);
    // "Confirm" of the target amount field.
    void confirmTarget();
    // "Confirm payment": checkout.
    void confirmPayment();
    // "Clear Cart": empties the cart and shows the home tab.
    void clearCart();

    void refresh() override;
    void didAppear() override;

private:
    void onDiscountText(const QString &text);
    void setDiscount(double d);
    void updateSummary();
    void onInvoiceState();
    void react(const InvoiceState::Variant &state);
    // After a sale queued without network: the invoices tab, once the
    // receipt screen is done with the receipt.
    void showInvoicesWhenReceiptIsDone();

    CartCubit &m_cart;
    std::unique_ptr<InvoiceCubit> m_invoiceCubit;
    std::shared_ptr<ReceiptProgress> m_receipt; // of the last sale whose receipt screen opened
    bool m_invoicesTabDue = false;
    int m_paymentMethodId = 0;
    double m_discountPercentage = 0;

    PageAppBar *m_appBar;
    QWidget *m_methodBand;
    MethodTab *m_cardTab;
    MethodTab *m_cashTab;
    TextCart *m_percentageRow;
    QSlider *m_slider;
    PaymentTestField *m_discountField;
    TextCart *m_summary[5];
    TextLabel *m_targetLabel;
    PaymentTestField *m_targetField;
    CustomBtn *m_confirm;
    CustomBtn *m_clear;
};

} // namespace tolvi
