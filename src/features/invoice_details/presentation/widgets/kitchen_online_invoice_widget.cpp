// SPDX-License-Identifier: Apache-2.0
#include "features/invoice_details/presentation/widgets/kitchen_online_invoice_widget.h"

#include "features/invoice_details/domain/number_texts.h"
#include "features/invoice_details/presentation/widgets/receipt_widgets.h"

#include <QVBoxLayout>

namespace tolvi {

namespace {

// A number as the record holds it: an integer without a point.
QString held(const std::optional<Number> &n) {
    // An absent number becomes an empty text, not "0": a line without a quantity is titled "x
    // Tea", and one without a price reads " SR".
    return n ? n->toText() : QString();
}

} // namespace

double KitchenOnlineInvoiceWidget::totalQuantity(const InvoiceDetailsEntity &invoiceDetails) {
    double sum = 0;
    // The temporary list made by value_or lives until the loop ends, so the references into it
    // stay valid. An invoice with no list at all gives 0. Quantities of 2, absent and 1.5 add up
    // to 3.5.
    for (const OrderDetailsVmEntity &line : invoiceDetails.orderDetailsVm.value_or(std::vector<OrderDetailsVmEntity>{}))
        sum += line.quantity ? line.quantity->toDouble() : 0.0;
    return sum;
}

QString KitchenOnlineInvoiceWidget::lineTitle(const OrderDetailsVmEntity &line) {
    return held(line.quantity) + QStringLiteral("x ") + line.productName.value_or(QString());
}

QString KitchenOnlineInvoiceWidget::linePrice(const OrderDetailsVmEntity &line) {
    return held(line.productPrice) + QStringLiteral(" SR");
}

QString KitchenOnlineInvoiceWidget::optionText(const SpecificationsEntity &option, const OrderDetailsVmEntity &line) {
    return option.name.value_or(QString()) + QLatin1Char(' ') + held(line.quantity) + QLatin1Char('x');
}

KitchenOnlineInvoiceWidget::KitchenOnlineInvoiceWidget(InvoiceDetailsEntity invoiceDetails, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("kitchenOnlineInvoiceWidget"));
    // The white set in the palette below is painted only with this on; otherwise whatever lies
    // behind the ticket would show through.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);

    column->addWidget(dottedDivider());
    column->addWidget(space(20));
    column->addWidget(companyLogo(), 0, Qt::AlignHCenter);
    column->addWidget(space(5));
    column->addWidget(printerRow(QStringLiteral("تاريخ الفاتورة"), receiptDateLine(), 16));
    column->addWidget(printerDivider());
    // Lines are printed in the order held, one row each, with no merging: a product listed twice
    // gets two rows, and both count in the total below.
    for (const OrderDetailsVmEntity &line :
         invoiceDetails.orderDetailsVm.value_or(std::vector<OrderDetailsVmEntity>{})) {
        QWidget *row = printerRow(lineTitle(line), linePrice(line), 15);
        row->setObjectName(QStringLiteral("kitchenLine"));
        column->addWidget(row);
        column->addWidget(space(5));
        if (line.specifications) {
            // The options read right to left, 50 units in from each side.
            auto *options = new QWidget;
            options->setObjectName(QStringLiteral("kitchenLineOptions"));
            options->setLayoutDirection(Qt::RightToLeft);
            auto *list = new QVBoxLayout(options);
            list->setContentsMargins(50, 0, 50, 0);
            list->setSpacing(0);
            // The quantity beside each option is that of the line, since optionText takes it from
            // `line`: a line of 2 with the options "Big" and "Hot" lists "Big 2x" and "Hot 2x".
            for (const SpecificationsEntity &option : *line.specifications)
                list->addWidget(new PrinterTextView(optionText(option, line), 5, 12, 700, Qt::AlignRight));
            column->addWidget(options);
        }
    }
    column->addWidget(space(10));
    // The total comes from the same list that the rows above were built from, so the two agree. It
    // is a sum of doubles and goes through NumberTexts, while the rows show their quantities as
    // held.
    QWidget *total =
        printerRow(QStringLiteral("اجمالى الكميات"), NumberTexts::plain(totalQuantity(invoiceDetails)), 18);
    total->setObjectName(QStringLiteral("kitchenTotalQuantity"));
    column->addWidget(total);
}

} // namespace tolvi
