// SPDX-License-Identifier: Apache-2.0
#include "app/gallery/checkout_shots.h"

#include "app/gallery/gallery.h"
#include "app/my_app.h"
#include "core/dependency_injection/registry.h"
#include "core/helpers/app_vars.h"
#include "core/helpers/cache_helper.h"
#include "core/service/session.h"
#include "core/shared/models/pos_data.h"
#include "features/main/invoices/data/datasources/invoice_queue_cache.h"
#include "features/main/invoices/data/models/invoice_model.h"
#include "features/main/invoices/data/sale_outbox.h"
#include "features/main/invoices/domain/repositories/invoice_repo.h"
#include "features/main/invoices/domain/use_cases/get_invoice_list_use_case.h"
#include "features/main/invoices/presentation/manager/invoice_cubit.h"
#include "features/main/invoices/presentation/pages/invoices_view.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/payment/presentation/pages/cart_view.h"
#include "features/payment/presentation/pages/payment_view.h"
#include "features/payment/presentation/widgets/payment_widgets.h"

#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <QUrl>

namespace tolvi {

namespace {

// The backend's invoice list as the online tab gets it; the queues are read
// from the store as the program does.
class DemoInvoiceList final : public GetInvoiceListUseCase {
public:
    // The base class gets no repository, so call() below must answer by itself and never fall back
    // on the base version.
    DemoInvoiceList() : GetInvoiceListUseCase(nullptr) {}
    QCoro::Task<Result<std::vector<InvoiceEntity>>> call() override {
        std::vector<InvoiceEntity> list;
        // The rows go through InvoiceModel::fromJson so that decoding is exercised too: dates
        // without a fraction, with six fraction digits and with a Z suffix, whole and decimal
        // totals, and a last invoice that has no TotalRemaining at all.
        for (const char *json :
             {R"({"InvoiceId": 1042, "InvoiceDate": "2024-05-01T13:45:10", "TotalPay": 212.75, "TotalRemaining": 0})",
              R"({"InvoiceId": 1041, "InvoiceDate": "2024-05-01T12:05:00.123456", "TotalPay": 44.85,
                  "TotalRemaining": 0})",
              R"({"InvoiceId": 1040, "InvoiceDate": "2024-04-30T21:30:00Z", "TotalPay": 115, "TotalRemaining": 15.5})",
              R"({"InvoiceId": 1039, "InvoiceDate": "2024-04-30T19:00:00", "TotalPay": 16.1})"})
            list.push_back(InvoiceModel::fromJson(Json::parse(json)));
        co_return Result<std::vector<InvoiceEntity>>::right(std::move(list));
    }
};

// Checkout never runs in the gallery: an outbox over the gallery's store
// whose backend takes every invoice.
class NoBackend final : public InvoiceRepo {
public:
    // Reports success by handing the same invoice back unchanged; nothing is stored or numbered
    // here.
    QCoro::Task<Result<InvoiceEntity>> createInvoice(InvoiceEntity invoice) override {
        co_return Result<InvoiceEntity>::right(std::move(invoice));
    }
    QCoro::Task<Result<std::vector<InvoiceEntity>>> getInvoiceList() override {
        co_return Result<std::vector<InvoiceEntity>>::right({});
    }
};

// The reference outlives the pointer that get() returns, so this relies on the registry keeping
// the cache alive.
InvoiceQueueCache &demoQueues() {
    return *di().get<InvoiceQueueCache>();
}

// Each call makes a new cubit, but all of them work on the registry's one queue cache. Entries
// written by fillDemoQueues therefore show up in whichever cubit is made afterwards.
std::unique_ptr<InvoiceCubit> demoInvoiceCubit() {
    auto outbox = std::make_shared<SaleOutbox>(di().get<InvoiceQueueCache>(), std::make_shared<NoBackend>(),
                                               std::make_shared<SignedInSession>(), [] { return false; });
    return std::make_unique<InvoiceCubit>(std::move(outbox), std::make_shared<DemoInvoiceList>());
}

// The demo cashier: point of sale 1, discounts up to 10 %.
void demoCashier() {
    // This sets process-wide state that stays in place after the shot. It has to run before a
    // PaymentView is built, because the payment shots rely on the DiscountTotal of 10 given here.
    AppVars::posData = PosData::fromJson(Json::parse(R"({"PointOfSaleId": 1, "PointOfSaleName": "Main Hall",
        "companyName": "Tolvi Grill", "EmployeeName": "Demo Cashier", "EmployeeId": 7,
        "salesPeremtion": {"DiscountTotal": 10, "DiscountForItem": 5, "ChangePrice": false}})"));
}

// A plate in the dish's colour, saved as a picture file.
QString platePicture(int id, QColor colour) {
    // Static, so that the directory lasts until the program ends: the cart lines keep only a file
    // URL, and a local directory would be deleted before the picture is loaded.
    static QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("plate%1.png").arg(id));
    // The file is looked up by id alone. A second call with the same id and another colour gets
    // the first picture back, so each dish needs its own id. The check also saves drawing the
    // plate again for every size and language.
    if (QFile::exists(path))
        return path;
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(QColor(0x3B, 0x2A, 0x20));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF4, 0xF1, 0xEA));
    p.drawEllipse(QPointF(160, 125), 120, 95);
    // The gradient's centre lies up and to the left of the food ellipse's centre (160, 122), which
    // puts the highlight off the middle. Beyond its radius of 80 the darker edge colour simply
    // continues.
    QRadialGradient food(QPointF(150, 115), 80);
    food.setColorAt(0, colour.lighter(130));
    food.setColorAt(1, colour.darker(120));
    p.setBrush(food);
    p.drawEllipse(QPointF(160, 122), 80, 62);
    // The painter is ended before saving so that all drawing has reached the image.
    p.end();
    image.save(path);
    return path;
}

CartProductSpecsDetailsEntity option(int id, const char *name, double price) {
    CartProductSpecsDetailsEntity o;
    o.id = Number(id);
    o.name = QString::fromUtf8(name);
    // A free option carries a price of 0 rather than no price, as "Hot" does in the demo cart.
    o.price = Number(price);
    return o;
}

CartProductEntity line(int id, const char *name, double price, int quantity, QColor plate,
                       std::vector<CartProductSpecsDetailsEntity> options = {}) {
    CartProductEntity l;
    l.productId = Number(id);
    l.productName = QString::fromUtf8(name);
    l.salePrice = Number(price);
    l.costPrice = Number(price / 2);
    l.taxId = Number(1);
    // The unit price is the sale price plus every option's price; an option without a price counts
    // as 0. For the Mixed Grill that is 65 + 8 + 0 = 73.
    Number unit = l.salePrice;
    for (const auto &o : options)
        unit = unit + o.price.value_or(Number(0));
    l.unitPrice = unit;
    // 15 % of the price of one unit, options included: 73 gives 10.95. The quantity does not
    // enter, so two shawarmas at 14 still carry a unit tax of 2.10.
    l.unitTax = unit.toDouble() * 0.15;
    l.quantity = quantity;
    // Numbers the chosen options from 1 in their order. This must come before the move below,
    // after which `options` can no longer be relied on for its size.
    for (size_t i = 0; i < options.size(); ++i)
        l.specs.push_back({int(i) + 1});
    l.specDetails = std::move(options);
    // A default-constructed QColor is invalid and stands for "no picture"; the image path is then
    // left unset.
    if (plate.isValid())
        l.imagePath = QUrl::fromLocalFile(platePicture(id, plate)).toString();
    return l;
}

// Three lines: one with options, one of two units, one without a picture.
void fillDemoCart(CartCubit &cart) {
    // Start from an empty cart, so that the lines and the total do not depend on what it held
    // before.
    cart.clearCart();
    // The three lines add up to 73 + 2 x 14 + 3 x 6 = 119 before tax. The discount shots count on
    // this total, so a changed price or quantity here changes their percentages as well.
    cart.addProductsToCart(line(101, "Mixed Grill - مشاوي مشكلة", 65, 1, QColor(0xB5, 0x5A, 0x2E),
                                {option(1012, "Large - كبير", 8), option(1053, "Hot - حار", 0)}));
    cart.addProductsToCart(line(201, "Chicken Shawarma - شاورما دجاج", 14, 2, QColor(0xC9, 0x9A, 0x5B)));
    cart.addProductsToCart(line(703, "Karak Tea - شاي كرك", 6, 3, QColor()));
}

InvoiceEntity queued(const char *json) {
    return InvoiceModel::fromJson(Json::parse(json));
}

// Both queues emptied, then filled with a few sales; `unreadable`: two
// entries of the offline queue that no longer decode.
void fillDemoQueues(bool unreadable) {
    InvoiceQueueCache &queues = demoQueues();
    // Entries are removed by sequence number straight from the store, without decoding them. That
    // way the unreadable ones left by an earlier build go too, and repeated builds do not pile up
    // rows.
    for (InvoiceQueue queue : {InvoiceQueue::offline, InvoiceQueue::pending})
        for (const LocalStore::ListEntry &entry : queues.store().entries(InvoiceQueueCache::storeKeyOf(queue)))
            queues.store().removeSeq(InvoiceQueueCache::storeKeyOf(queue), entry.seq);
    queues.append(InvoiceQueue::offline,
                  queued(R"({"OfflineNO": "12", "InvoiceDate": "2024-05-01T08:00:00", "totalIncludeTax": 28.75})"));
    queues.append(InvoiceQueue::offline,
                  queued(R"({"OfflineNO": "13", "InvoiceDate": "2024-05-01T08:20:00.5", "totalIncludeTax": 212.75})"));
    queues.append(InvoiceQueue::offline,
                  queued(R"({"OfflineNO": "14", "InvoiceDate": "2024-05-01T09:02:00", "totalIncludeTax": 115.0})"));
    // Both texts are appended to the store directly, because the queue's own append takes a
    // decoded invoice. The first is well-formed JSON with values of unexpected types; the second
    // breaks off in the middle of a key.
    if (unreadable) {
        const QString offline = InvoiceQueueCache::storeKeyOf(InvoiceQueue::offline);
        queues.store().append(offline, QStringLiteral(R"({"OfflineNO": 15, "EmployeeID": "seven"})"));
        queues.store().append(offline, QStringLiteral("{\"OfflineNO\": \"16\", \"ListPay"));
    }
    // The pending sales carry no totalIncludeTax; their amount stands only in the payment list,
    // unlike the offline ones above.
    queues.append(InvoiceQueue::pending, queued(R"({"OfflineNO": "9", "InvoiceDate": "2024-04-30T22:10:00",
                                                   "ListPayment": [{"PaymentAmount": 115.5}]})"));
    queues.append(InvoiceQueue::pending, queued(R"({"OfflineNO": "10", "InvoiceDate": "2024-04-30T22:40:00",
                                                   "ListPayment": [{"PaymentAmount": 44.85}]})"));
}

// The invoices screen on a tab; `running`: a synchronisation of the offline
// queue is going (both queues' buttons are grey then).
GalleryScene invoicesOn(int tab, bool running = false, bool unreadable = false) {
    fillDemoQueues(unreadable);
    // Set before the cubit and the view are made, so that they are built while a run seems to be
    // going.
    CacheHelper::setLoadingSyncOffline(running);
    auto screen = demoInvoiceCubit();
    // Tab 0 is online, 1 offline and 2 pending. It is chosen while this function still owns the
    // cubit, which the next statement moves into the view.
    screen->changeTab(tab);
    GalleryScene scene = rootWith(std::make_unique<InvoicesView>(std::move(screen), [] { return demoInvoiceCubit(); }));
    // Put back so that later shots do not start with a run in progress. This happens before
    // Gallery::run shows the window, so the running state has to be picked up while the screen is
    // being built.
    CacheHelper::setLoadingSyncOffline(false);
    return scene;
}

} // namespace

// Only stores the builders. Gallery::run calls each one again for every size and language, so a
// builder must set up all the state it needs and return a new scene each time.
void registerCheckoutGalleryShots() {
    Gallery::add({QStringLiteral("cart"),
                  [] {
                      return rootWithPage([](MyApp &app) {
                          // The cart is filled before the view is made over it.
                          fillDemoCart(app.cart());
                          return std::make_unique<CartView>(app.cart());
                      });
                  },
                  600});
    Gallery::add({QStringLiteral("payment-discount"), [] {
                      demoCashier();
                      PaymentView *payment = nullptr;
                      GalleryScene scene = rootWithPage([&payment](MyApp &app) {
                          fillDemoCart(app.cart());
                          auto page = std::make_unique<PaymentView>(app.cart(), demoInvoiceCubit());
                          // Taken before the page is handed over. The navigator owns the page from
                          // then on, and the raw pointer is good only while the scene's root
                          // lives.
                          payment = page.get();
                          return page;
                      });
                      // 8.40 % stays below the demo cashier's limit of 10 %, so this shot shows an
                      // accepted discount.
                      payment->discountField()->edit()->setText(QStringLiteral("10")); // 8.40 % of 119
                      return scene;
                  }});
    Gallery::add({QStringLiteral("payment-discount-error"), [] {
                      demoCashier();
                      PaymentView *payment = nullptr;
                      GalleryScene scene = rootWithPage([&payment](MyApp &app) {
                          fillDemoCart(app.cart());
                          auto page = std::make_unique<PaymentView>(app.cart(), demoInvoiceCubit());
                          payment = page.get();
                          return page;
                      });
                      // A net amount far below what the highest discount allows.
                      payment->targetField()->edit()->setText(QStringLiteral("50"));
                      // Even before tax, 119 less 10 % is 107.10, so a target of 50 cannot be
                      // reached and confirming it brings up the error.
                      payment->confirmTarget();
                      return scene;
                  }});
    Gallery::add({QStringLiteral("invoices-online"), [] { return invoicesOn(0); }, 500});
    Gallery::add({QStringLiteral("invoices-offline"), [] { return invoicesOn(1); }, 500});
    Gallery::add({QStringLiteral("invoices-pending"), [] { return invoicesOn(2); }, 500});
    Gallery::add({QStringLiteral("invoices-sync-running"), [] { return invoicesOn(1, true); }, 500});
    Gallery::add({QStringLiteral("invoices-sync-running-pending-tab"), [] { return invoicesOn(2, true); }, 500});
    // No run is going here; the last argument adds the two undecodable entries.
    Gallery::add({QStringLiteral("invoices-offline-unreadable"), [] { return invoicesOn(1, false, true); }, 500});
}

} // namespace tolvi
