// SPDX-License-Identifier: Apache-2.0
#include "app/gallery/invoice_details_shots.h"

#include "app/gallery/gallery.h"
#include "core/dependency_injection/registry.h"
#include "core/helpers/app_vars.h"
#include "core/helpers/cache_helper.h"
#include "core/shared/arguments/invoice_details_args.h"
#include "core/shared/models/pos_data.h"
#include "core/utils/dimensions.h"
#include "features/invoice_details/domain/a4_invoice.h"
#include "features/invoice_details/domain/use_cases/get_invoice_details_use_case.h"
#include "features/invoice_details/presentation/manager/invoice_details_cubit.h"
#include "features/invoice_details/presentation/pages/invoice_details_view.h"
#include "features/main/invoices/data/datasources/invoice_queue_cache.h"
#include "features/main/invoices/data/models/invoice_model.h"

#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace tolvi {

namespace {

QString demoLogo() {
    QImage image(160, 160, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it has to be cleared before drawing.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0x9B, 0x3C));
    p.drawEllipse(QRectF(8, 8, 144, 144));
    p.setBrush(Qt::white);
    // Angles are in sixteenths of a degree and run anticlockwise from three o'clock, so this is
    // the upper half of a disc.
    p.drawPie(QRectF(40, 50, 80, 80), 0, 180 * 16);
    p.end();
    QByteArray png;
    // The PNG is written to memory and returned as a data URL, so the logo needs no file that
    // would have to outlive the scene.
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// A backend invoice as GetInvoiceById answers it.
InvoiceDetailsEntity demoDetails() {
    InvoiceDetailsEntity d;
    d.id = Number(1042);
    d.orderNumber = QStringLiteral("INV-1042");
    d.companyName = QStringLiteral("مطعم تولفي Tolvi Grill");
    d.companyAdress = QStringLiteral("King Fahd Road, Riyadh - طريق الملك فهد");
    d.companyPhone = QStringLiteral("0112345678");
    d.companyTaxNymber = QStringLiteral("300000000000003");
    d.companyLogo = demoLogo();
    d.orderDate = DateTime::parse(QStringLiteral("2024-05-01T13:45:10"));
    // The subtotal is passed in, not worked out, so it has to be kept in step with quantity and
    // price: 2 x 18 = 36. The option prices are not added on top.
    auto line = [](const char *name, Number quantity, Number price, double subTotal,
                   std::vector<SpecificationsEntity> options = {}) {
        OrderDetailsVmEntity l;
        l.productName = QString::fromUtf8(name);
        l.quantity = quantity;
        l.productPrice = price;
        l.subTotalProduct = subTotal;
        l.specifications = std::move(options);
        return l;
    };
    d.orderDetailsVm =
        std::vector<OrderDetailsVmEntity>{line("Chicken Shawarma - شاورما دجاج", Number(2), Number(18), 36.0,
                                               {{Number(1), QStringLiteral("Extra garlic - ثوم إضافي"), Number(1.5)},
                                                {Number(2), QStringLiteral("Spicy - حار"), Number(0)}}),
                                          line("Mint Tea - شاي بالنعناع", Number(3), Number(6), 18.0),
                                          line("Kunafa - كنافة", Number(1), Number(14.5), 14.5)};
    // The figures belong together: 36 + 18 + 14.5 = 68.50, less 3.43 is 65.07, 15 % tax on that is
    // 9.76, and the sum is 74.83. Change one and the others, including the barcode's total and tax
    // below, must follow.
    d.subTotal = 68.5;
    d.dicountAmount = Number(3.43);
    d.totalDiscountAmount = Number(3.43);
    d.totaBeforeDiscountAndTax = Number(68.5);
    d.totalTax = 9.76;
    d.totalNet = 74.83;
    d.totalAfterDiscountAndTax = Number(74.83);
    PaymentListEntity cash;
    cash.paymentMethodName = QStringLiteral("Cash");
    cash.invoiceId = Number(1042);
    cash.pointOfSaleIdId = Number(1);
    d.paymentList = std::vector<PaymentListEntity>{cash};
    BarcodeDataEntity barcode;
    // Copied from the fields set above, so the company data must be filled in before this point.
    barcode.seller = d.companyName;
    barcode.vatNo = d.companyTaxNymber;
    // The same moment as the order date, given in UTC: 13:45:10 at three hours ahead is 10:45:10Z.
    barcode.dTime = DateTime::parse(QStringLiteral("2024-05-01T10:45:10Z"));
    barcode.total = 74.83;
    barcode.tax = 9.76;
    d.barcodeData = barcode;
    d.urlOfInvoice = QStringLiteral("http://127.0.0.1:5080/invoice/0123456789abcdef0123456789abcdef");
    return d;
}

class DemoDetails final : public GetInvoiceDetailsUseCase {
public:
    // No repository is passed to the base; the override below answers without one.
    DemoDetails() : GetInvoiceDetailsUseCase(nullptr) {}
    // Ignores which invoice is asked for and answers with the demo one every time.
    QCoro::Task<Result<InvoiceDetailsEntity>> getInvoiceDetails(InvoiceDetailsEntity) override {
        co_return Result<InvoiceDetailsEntity>::right(demoDetails());
    }
};

// Sets the company both in memory and in the saved cache, so code reading either of them finds the
// same data.
void demoCompany() {
    AppVars::posData = PosData::fromJson(Json::parse(R"({"PointOfSaleId": 1, "PointOfSaleName": "Main Hall",
        "companyName": "مطعم تولفي Tolvi Grill", "TaxNumber": "300000000000003", "Phone": "0500000000",
        "Address": "King Fahd Road, Riyadh", "EmployeeName": "Demo Cashier", "EmployeeId": 7,
        "salesPeremtion": {"DiscountTotal": 10, "QTYEng": "QTY", "QTYArb": "الكمية"}})"));
    // Saving is asynchronous. Waiting for it here means that the data is stored before the screen
    // is built.
    QCoro::waitFor(CacheHelper::savePosData(*AppVars::posData));
}

// Shared by both details shots: `source` tells where `id` comes from, 0 for the backend or
// offlineQueue for a key of the local queue. The company data is set first, before the view
// exists.
GalleryScene detailsScreen(Number id, int source) {
    demoCompany();
    auto cubit = std::make_unique<InvoiceDetailsCubit>(std::make_shared<DemoDetails>(), di().get<InvoiceQueueCache>());
    return rootWith(std::make_unique<InvoiceDetailsView>(InvoiceDetailsView::Kind::Usb, id, source, std::move(cubit)));
}

// A sale of the offline queue, opened by its key as its row does.
GalleryScene queuedScreen() {
    InvoiceQueueCache &queues = *di().get<InvoiceQueueCache>();
    // Earlier invoices are removed first, as otherwise each size and language would add another
    // copy of this sale.
    for (const QueuedInvoice &entry : queues.read(InvoiceQueue::offline).invoices)
        queues.remove(InvoiceQueue::offline, entry.key);
    // The screen is opened with the key that append returns, not with the sale's own number "14".
    // The amounts agree: 2 x 12 + 12 = 36, less 1.80 is 34.20, plus 5.13 tax is 39.33, which is
    // also the payment. The Tahini price is not added on top.
    const QueueEntryKey key =
        queues.append(InvoiceQueue::offline, InvoiceModel::fromJson(Json::parse(R"({"OfflineNO": "14",
        "InvoiceDate": "2024-05-01T09:02:00", "Discount": 1.8, "totalTax": 5.13, "totalIncludeTax": 39.33,
        "ListInvoiceDetailsVM": [
          {"ProductName": "Falafel Wrap - لفائف فلافل", "Quantity": 2, "Price": 12.0,
           "ProductSpecifications": [{"name": "Tahini - طحينة", "price": 1.0}]},
          {"ProductName": "Karak Tea - شاي كرك", "Quantity": 1, "Price": 12.0}],
        "ListPayment": [{"PaymentMethodName": "Card", "PaymentAmount": 39.33}]})")));
    return detailsScreen(Number(key), InvoiceDetailsArgs::offlineQueue);
}

// The A4 page as pdftoppm renders the PDF, fitted into the window.
GalleryScene a4Page() {
    const auto prepared = A4Invoice::prepare(demoDetails(), AppLocale::current());
    // prepare() returns a variant. std::get throws if it does not hold a Page, so the demo invoice
    // must stay complete enough to give one.
    const QByteArray pdf = A4Invoice::pdf(std::get<A4Invoice::Page>(prepared));
    // The directory and both files in it vanish on return; by then the picture has been loaded
    // into memory.
    QTemporaryDir dir;
    QFile file(QDir(dir.path()).filePath(QStringLiteral("a4.pdf")));
    file.open(QIODevice::WriteOnly);
    file.write(pdf);
    // Closing flushes the PDF to disk before the other program reads it.
    file.close();
    const QString stem = QDir(dir.path()).filePath(QStringLiteral("a4"));
    QImage page;
    // Without pdftoppm on the search path the image stays null, and the shot shows only the grey
    // background.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
        // execute() blocks until the tool has finished, so the file is there to load. With
        // -singlefile the output is named exactly stem plus ".png", without a page number.
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QStringLiteral("110"), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), file.fileName(), stem});
        page.load(stem + QStringLiteral(".png"));
    }
    auto label = std::make_unique<QLabel>();
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("background: #5f6368;"));
    // Leaves 8 pixels free on each side. On a phone of 360 x 800 the room is 344 x 784, and the
    // width limits the page to a height of about 486.
    const QSize room = Dimensions::instance().screenSize().toSize() - QSize(16, 16);
    label->setPixmap(QPixmap::fromImage(page.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return {std::move(label), nullptr};
}

} // namespace

void registerInvoiceDetailsGalleryShots() {
    Gallery::add({QStringLiteral("invoice-details-online"), [] { return detailsScreen(Number(1042), 0); }, 400});
    Gallery::add({QStringLiteral("invoice-details-offline"), [] { return queuedScreen(); }, 400});
    // A short wait is enough, as the page is fully rendered while the scene is built.
    Gallery::add({QStringLiteral("invoice-a4"), [] { return a4Page(); }, 50});
}

} // namespace tolvi
