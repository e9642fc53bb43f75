// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/invoice_details/domain/entities/invoice_details_entity.h"

#include <QWidget>

namespace tolvi {

// The kitchen ticket of an invoice held as invoice details (a backend
// invoice or one rebuilt from a queue): the logo, the moment of drawing, one
// block per line ("2x Tea" with its unit price in SR, then its options right
// to left, each with the line's quantity) and the total quantity. Fixed
// labels are Arabic whatever the display language.
class KitchenOnlineInvoiceWidget : public QWidget {
    Q_OBJECT
public:
    explicit KitchenOnlineInvoiceWidget(InvoiceDetailsEntity invoiceDetails, QWidget *parent = nullptr);

    // The sum of the lines' "Quantity" (a line without one counts 0).
    static double totalQuantity(const InvoiceDetailsEntity &invoiceDetails);
    // "2x Tea": the line's quantity as held, "x ", its name.
    static QString lineTitle(const OrderDetailsVmEntity &line);
    // "23 SR", "23.5 SR": the unit price as held.
    static QString linePrice(const OrderDetailsVmEntity &line);
    // "Big 2x": an option's name, a space, the line's quantity and "x".
    static QString optionText(const SpecificationsEntity &option, const OrderDetailsVmEntity &line);
};

} // namespace tolvi
