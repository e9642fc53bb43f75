// SPDX-License-Identifier: Apache-2.0
// The invoices screen and checkout, on the machine at hand:
//  - the offline tab from 10,000 queued invoices: the list read from the
//    store, the model filled and the first frame painted (median and worst
//    of 5), and the paint alone from a filled model;
//  - "Confirm payment" without network, up to the sale durable in the
//    offline queue and the receipt screen drawn, in the program's navigator
//    at 400 x 800 and 1280 x 800 (median and worst of 100).
//   bench_invoices_screen [entries, default 10000]

#include "checkout/checkout_fixture.h"
#include "core/dependency_injection/backend_module.h"
#include "core/helpers/app_vars.h"
#include "core/helpers/cache_helper.h"
#include "core/router/route_names.h"
#include "core/router/ui/app_routers.h"
#include "core/router/ui/navigator.h"
#include "core/service/connectivity.h"
#include "core/shared/widgets/custom_btn.h"
#include "core/utils/app_locale.h"
#include "core/utils/dimensions.h"
#include "features/invoice_details/presentation/pages/invoice_details_routes.h"
#include "features/main/invoices/invoices_module.h"
#include "features/main/invoices/presentation/pages/invoices_view.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/payment/presentation/pages/payment_routes.h"
#include "features/payment/presentation/pages/payment_view.h"
#include "support/invoice_fixture.h"
#include "support/test_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include <algorithm>
#include <cstdio>

using namespace tolvi;
using namespace tolvi::test;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
double worst(const std::vector<double> &v) {
    return *std::max_element(v.begin(), v.end());
}

void fillOffline(int count) {
    SandboxProduct product{Number(1), Number(1), QStringLiteral("Dish")};
    const QString key = CacheKeys::cachedInvoiceListKey.str();
    for (int i = 0; i < count; ++i)
        CacheHelper::prefs().append(key, InvoiceQueueCache::textOf(saleFor(product, i + 1)));
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int entries = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 10000;
    Log::setConsoleEnabled(false);
    AppLocale::instance().setLanguage(Language::English);
    Dimensions::instance().setScreenSize(QSizeF(360, 800));
    Connectivity::instance().setOverride(std::vector<ConnectivityResult>{ConnectivityResult::none});
    di().reset();
    registerBackendAccess(di());
    RecordingNotifier notifier;
    ProcessWide<Notifier>::Override notifierInPlace(&notifier);

    {
        StoreFixture store;
        wireSaleRoad(store.prefs());
        fillOffline(entries);
        InvoicesView view(di().create<InvoiceCubit>(), [] { return di().create<InvoiceCubit>(); });
        view.resize(360, 800);
        view.show();
        QApplication::processEvents();
        view.selectTab(1);
        QApplication::processEvents();
        InvoiceListPage *page = view.page(1);
        std::vector<double> full, readOnly, paintOnly, storeRead, modelFill;
        // Each round stands for one opening of the tab: the log lines of the
        // round before (20,000 queue lines and the states' texts) are written
        // before it starts, outside the measured time.
        for (int round = 0; round < 5; ++round) {
            Log::flush();
            QElapsedTimer clock;
            clock.start();
            std::vector<QueuedInvoice> queued = queues().read(InvoiceQueue::offline).invoices;
            storeRead.push_back(clock.nsecsElapsed() / 1e6);
            std::vector<InvoiceEntity> list;
            list.reserve(queued.size());
            for (QueuedInvoice &q : queued)
                list.push_back(std::move(q.invoice));
            clock.restart();
            page->model()->setInvoices(std::move(list));
            page->list()->viewport()->repaint();
            modelFill.push_back(clock.nsecsElapsed() / 1e6);
        }
        for (int round = 0; round < 5; ++round) {
            Log::flush();
            QElapsedTimer clock;
            clock.start();
            page->reload(di().create<InvoiceCubit>()); // reads the queue and fills the model
            const double afterRead = clock.nsecsElapsed() / 1e6;
            page->list()->viewport()->repaint(); // the first frame of the tab
            full.push_back(clock.nsecsElapsed() / 1e6);
            readOnly.push_back(afterRead);
            QElapsedTimer paint;
            paint.start();
            page->list()->viewport()->repaint();
            paintOnly.push_back(paint.nsecsElapsed() / 1e6);
            QApplication::processEvents();
        }
        std::printf("offline tab, %d entries: rows %d\n", entries, page->model()->rowCount());
        std::printf("  queue read + model + first frame: median %.1f ms, worst %.1f ms (of 5)\n", median(full),
                    worst(full));
        std::printf("  of which queue read + model:     median %.1f ms\n", median(readOnly));
        std::printf("  the store's queue read alone:     median %.1f ms\n", median(storeRead));
        std::printf("  model filled + first frame:       median %.1f ms, worst %.1f ms\n", median(modelFill),
                    worst(modelFill));
        // The first opening of the process: the store's pages and the
        // reader's scratch are cold, as on a cashier's first look of the day.
        std::printf("  the first opening of the process: queue read %.1f ms, model + first frame %.1f ms\n",
                    storeRead.front(), modelFill.front());
        std::printf("  one frame of the filled list:     median %.2f ms, worst %.2f ms\n", median(paintOnly),
                    worst(paintOnly));
    }

    // "Confirm payment" without network, as the cashier meets it: the
    // payment screen in the program's navigator, the sale handed to the
    // outbox (number, invoice, offline queue with a full sync to disk) and
    // the receipt screen built, laid out and drawn on top.
    for (const QSize window : {QSize(400, 800), QSize(1280, 800)}) {
        StoreFixture store;
        store.prefs().setDurableKeys(CacheHelper::durableKeys());
        wireSaleRoad(store.prefs());
        CartCubit cart;
        ProcessWide<CartCubit>::Override cartInPlace(&cart);
        AppRouters::clear();
        addPaymentRoutes(di());
        addInvoiceDetailsRoutes(di());
        Dimensions::instance().setScreenSize(QSizeF(window));
        AppVars::isMobile = !Dimensions::isDeviceTablet();
        Navigator navigator;
        navigator.setRouteFactory(&AppRouters::routeGenerator);
        ProcessWide<NavigatorHandle>::Override navigatorInPlace(&navigator);
        navigator.resize(window);
        navigator.QWidget::show();
        std::vector<double> times;
        for (int i = 0; i < 100; ++i) {
            cart.addProductsToCart(cartLine(Number(1), QStringLiteral("Dish"), Number(12.5), 2));
            navigator.pushNamedAndRemoveAll(Routes::paymentView);
            QApplication::processEvents();
            auto *payment = qobject_cast<PaymentView *>(navigator.currentPage());
            if (!payment) {
                std::printf("confirm payment: no payment screen\n");
                return 1;
            }
            QElapsedTimer clock;
            clock.start();
            payment->confirmPayment();
            QWidget *receipt = navigator.currentPage();
            receipt->repaint(); // laid out and drawn
            const double ms = clock.nsecsElapsed() / 1e6;
            if (navigator.currentRouteName() != Routes::offlineInvoiceDetailsUsbView ||
                queues().size(InvoiceQueue::offline) != i + 1) {
                std::printf("confirm payment: the receipt screen or the queue entry is missing\n");
                return 1;
            }
            times.push_back(ms);
            QApplication::processEvents(); // the reactions: cart emptied
            // The pages the navigator let go, deleted as the program's event
            // loop deletes them; without a running loop they would pile up
            // in the navigator and slow every later page change.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The first sale of the process is printed apart: the one a cashier
        // meets first each morning, with the pictures and texts not yet kept.
        std::printf("confirm payment without network to the sale durable and the receipt screen drawn (%dx%d): "
                    "median %.2f ms, worst %.2f ms (of 100), the first %.2f ms\n",
                    window.width(), window.height(), median(times), worst(times), times.front());
        AppRouters::clear();
    }
    return 0;
}
