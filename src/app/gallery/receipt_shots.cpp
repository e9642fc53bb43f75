// SPDX-License-Identifier: Apache-2.0
#include "app/gallery/receipt_shots.h"

#include "app/gallery/gallery.h"
#include "app/my_app.h"
#include "core/helpers/app_vars.h"
#include "core/shared/models/pos_data.h"
#include "features/invoice_details/presentation/pages/offline_invoice_details_view.h"
#include "features/payment/domain/entities/offline_invoice_entity.h"

namespace tolvi {

namespace {

// Unit price and sale price are the same, so the line itself shows no reduction. Options go in
// together as one group; a dish without options gets no group at all, rather than an empty one.
OfflineInvoiceProductEntity dish(const QString &name, double price, int quantity,
                                 std::vector<OfflineSpecificationDetailEntity> options = {}) {
    OfflineInvoiceProductEntity p;
    p.productName = name;
    p.unitPrice = Number(price);
    p.salePrice = Number(price);
    p.quantity = quantity;
    if (!options.empty())
        p.specs.push_back({std::move(options), 1});
    return p;
}

// A price of 0 is allowed and stands for a free option, as with "Spicy" in demoSale().
OfflineSpecificationDetailEntity option(const QString &name, double price) {
    OfflineSpecificationDetailEntity o;
    o.name = name;
    o.price = Number(price);
    return o;
}

// A cash sale of three lines, one with options, 5 % off.
std::shared_ptr<const OfflineInvoiceEntity> demoSale() {
    auto invoice = std::make_shared<OfflineInvoiceEntity>();
    // Before options and discount the lines come to 2 x 18.0 + 3 x 6.0 + 1 x 14.5 = 68.5.
    invoice->products = {dish(QStringLiteral("Chicken Shawarma - شاورما دجاج"), 18.0, 2,
                              {option(QStringLiteral("Extra garlic"), 1.5), option(QStringLiteral("Spicy"), 0)}),
                         dish(QStringLiteral("Mint Tea - شاي بالنعناع"), 6.0, 3),
                         dish(QStringLiteral("Kunafa"), 14.5, 1)};
    invoice->paymentMethod = QStringLiteral("Cash");
    invoice->discountPercentage = 5;
    // The date text and the sale time are separate fields that name the same day, so change them
    // together. Being fixed, they keep the picture the same from run to run.
    invoice->date = QStringLiteral("12-16-2026");
    invoice->saleTime = DateTime::parse(QStringLiteral("2026-12-16T13:45:10"));
    return invoice;
}

// A dish whose name runs past its lines, with many options whose names
// wrap in the narrow tablet receipt: nothing may be cut at the top or
// bottom, and option rows take the height they need.
std::shared_ptr<const OfflineInvoiceEntity> longSale() {
    auto invoice = std::make_shared<OfflineInvoiceEntity>();
    std::vector<OfflineSpecificationDetailEntity> options;
    // Six options at 2.5 each add up to 15. The names are plain char strings with Arabic in them,
    // so they must be decoded as UTF-8.
    for (const char *name : {"Extra garlic sauce on the side - صوص ثوم إضافي على الجانب", "Spicy - حار",
                             "No pickles, no onions, no tomatoes - بدون مخلل ولا بصل ولا طماطم",
                             "Double cheese - جبنة مضاعفة", "Well done - مستوي جيدا", "Large fries - بطاطس كبيرة"})
        options.push_back(option(QString::fromUtf8(name), 2.5));
    // The options are moved into the first dish and the vector is not to be used after this. The
    // second dish has a name that itself begins with a count, "2x", while its quantity is 1.
    invoice->products = {dish(QStringLiteral("Chicken Shawarma Family Platter with Garlic Sauce, Pickles and Fries - "
                                             "طبق شاورما دجاج عائلي مع صوص الثوم والمخلل والبطاطس المقلية"),
                              96.0, 2, std::move(options)),
                         dish(QStringLiteral("2x Chicken Shawarma - شاورما دجاج"), 18.0, 1)};
    // No discount is set here, so the field keeps its default, unlike in demoSale().
    invoice->paymentMethod = QStringLiteral("Card");
    invoice->date = QStringLiteral("12-16-2026");
    invoice->saleTime = DateTime::parse(QStringLiteral("2026-12-16T13:45:10"));
    return invoice;
}

// Replaces the process-wide record with one decoded from JSON, so it passes through the same
// fromJson() as any other record given in that form. The company name mixes both scripts on
// purpose of the layout.
void receiptCompany() {
    AppVars::posData = PosData::fromJson(Json::parse(R"({"PointOfSaleId": 1, "PointOfSaleName": "Main Hall",
        "companyName": "مطعم تولفي Tolvi Grill", "TaxNumber": "300000000000003", "Phone": "0500000000",
        "EmployeeName": "Demo Cashier", "EmployeeId": 7,
        "salesPeremtion": {"DiscountTotal": 10, "QTYEng": "QTY", "QTYArb": "الكمية"}})"));
}

// The default sale is evaluated on each call, so every screen that uses it gets an invoice of its
// own. The company record is set before the page is built.
GalleryScene receiptScreen(OfflineInvoiceDetailsView::Kind kind, bool kitchenSetting,
                           std::shared_ptr<const OfflineInvoiceEntity> sale = demoSale()) {
    receiptCompany();
    return rootWithPage([kind, kitchenSetting, sale](MyApp &app) {
        // The kitchen setting is process-wide, so it is changed only while the page is constructed
        // and then put back. Later shots keep the value they had before; the page has to take what
        // it needs in its constructor.
        const bool before = AppVars::printKitchenInvoice;
        AppVars::printKitchenInvoice = kitchenSetting;
        auto page = std::make_unique<OfflineInvoiceDetailsView>(kind, sale, app.cart());
        AppVars::printKitchenInvoice = before;
        return page;
    });
}

} // namespace

// The first two shots differ only in the kind passed to the view. The third turns the kitchen
// setting on and replaces the default sale with longSale().
void registerReceiptGalleryShots() {
    Gallery::add({QStringLiteral("receipt-after-sale"),
                  [] { return receiptScreen(OfflineInvoiceDetailsView::Kind::Usb, false); }, 500});
    Gallery::add({QStringLiteral("receipt-without-kitchen-ticket"),
                  [] { return receiptScreen(OfflineInvoiceDetailsView::Kind::Plain, false); }, 500});
    Gallery::add({QStringLiteral("receipt-long-names"),
                  [] { return receiptScreen(OfflineInvoiceDetailsView::Kind::Usb, true, longSale()); }, 500});
}

} // namespace tolvi
