// SPDX-License-Identifier: Apache-2.0
#include "app/gallery/gallery.h"

#include "app/gallery/catalogue_shots.h"
#include "app/gallery/checkout_shots.h"
#include "app/gallery/day_shots.h"
#include "app/gallery/first_run_shots.h"
#include "app/gallery/invoice_details_shots.h"
#include "app/gallery/login_shots.h"
#include "app/gallery/more_shots.h"
#include "app/gallery/printer_shots.h"
#include "app/gallery/receipt_shots.h"
#include "app/my_app.h"
#include "core/router/route_names.h"
#include "core/router/ui/app_routers.h"
#include "core/router/ui/navigator.h"
#include "core/router/ui/page.h"
#include "core/shared/arguments/nav_bar_args.h"
#include "core/shared/widgets/close_app_alert_dialog.h"
#include "core/shared/widgets/custom_btn.h"
#include "core/shared/widgets/custom_form_field.h"
#include "core/shared/widgets/default_alert_dialog.h"
#include "core/shared/widgets/error_widget_class.h"
#include "core/shared/widgets/notification_host.h"
#include "core/shared/widgets/state_error_widget.h"
#include "core/shared/widgets/state_loading_widget.h"
#include "core/state/value_stream.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "generated/s.h"

#include <QVBoxLayout>

namespace tolvi {

namespace {

// A plain page holding one widget, for the shared views.
std::unique_ptr<QWidget> pageWith(QWidget *content) {
    // Adding the content to the layout makes it a child of the page, so the caller gives up
    // ownership of the bare pointer and the returned page frees it.
    auto page = std::make_unique<Page>();
    auto *layout = new QVBoxLayout(page.get());
    layout->addWidget(content);
    return page;
}

// The id decides both the product id and the name, so two lines with one id stand for the same
// dish. The tax is 15 % of the price: 12 gives 1.8 and 7.5 gives 1.125.
CartProductEntity demoLine(int id, double price) {
    CartProductEntity line;
    line.productId = Number(id);
    line.productName = QStringLiteral("Demo dish %1").arg(id);
    line.salePrice = Number(price);
    line.unitPrice = Number(price);
    line.unitTax = price * 0.15;
    return line;
}

// The lambdas make their scene when they are called. Texts taken from currentS() inside them are
// therefore in the language in force at that moment, not at registration.
void registerShellShots() {
    Gallery::add({QStringLiteral("navigation"), [] {
                      GalleryScene scene = rootWithRoute(Routes::bottomNavBar, NavBarArgs(0));
                      return scene;
                  }});
    Gallery::add({QStringLiteral("navigation-cart-badge"), [] {
                      // The app is made without a page because the cart belongs to it and has to
                      // be filled before the navigation is built over it.
                      GalleryScene scene = rootWith(nullptr);
                      auto *app = static_cast<MyApp *>(scene.root.get());
                      app->cart().addProductsToCart(demoLine(1, 12));
                      app->cart().addProductsToCart(demoLine(2, 7.5));
                      // Repeats dish 1, so the cart receives three additions of two different
                      // products.
                      app->cart().addProductsToCart(demoLine(1, 12));
                      // Comes after the additions, so the navigation finds the filled cart from
                      // its first moment.
                      app->navigator().setHome(AppRouters::routeGenerator(Routes::bottomNavBar, NavBarArgs(0)));
                      return scene;
                  }});
    Gallery::add({QStringLiteral("error-view"), [] {
                      // The details are written by hand and nothing is thrown; the view is shown
                      // as it would look for a page that failed to build.
                      return rootWith(std::make_unique<ErrorWidgetClass>(
                          ErrorDetails{QStringLiteral("Building the page /productDetailsView failed"),
                                       QStringLiteral("while building the route /productDetailsView"),
                                       QStringLiteral("std::invalid_argument: no product")}));
                  }});
    Gallery::add(
        {QStringLiteral("state-error"), [] {
             return rootWith(pageWith(new StateErrorWidget(Failure{-6, currentS().responseNoInternetConnection()})));
         }});
    Gallery::add({QStringLiteral("state-loading"), [] { return rootWith(pageWith(new StateLoadingWidget)); }});
    Gallery::add(
        {QStringLiteral("controls"), [] {
             // The streams, fields and buttons are all made as children of this widget, so they
             // live as long as it does. It gets its own owner only at the end, through pageWith().
             auto *content = new QWidget;
             auto *layout = new QVBoxLayout(content);
             auto *emailStream = new TextStream(content);
             auto *passStream = new TextStream(content);
             // Only the address stream carries an error, so the picture has one field with a
             // message and one without.
             emailStream->addError(QStringLiteral("Email is not valid"));
             auto *email = new CustomFormField(Tr(QStringLiteral("Email")), nullptr, emailStream,
                                               {{}, QStringLiteral("assets/svgs/email.svg"), false, false}, content);
             email->setText(QStringLiteral("cashier@"));
             auto *pass = new CustomFormField(Tr(QStringLiteral("Password")), nullptr, passStream,
                                              {{}, QStringLiteral("assets/svgs/password.svg"), true, true}, content);
             pass->setText(QStringLiteral("secret"));
             pass->setEndIcon(AppIcon::Eye, nullptr, Tr(QStringLiteral("Show password")));
             layout->addWidget(email);
             layout->addWidget(pass);
             layout->addWidget(new CustomBtn(&S::ok, nullptr, content));
             auto *disabled = new CustomBtn(&S::cancel, nullptr, CustomBtn::Options{{}, {}, {}, false, 16}, content);
             layout->addWidget(disabled);
             auto *busy = new CustomBtn(&S::ok, nullptr, content);
             // Gives the third button its busy look, beside the normal and the disabled one.
             busy->setShowButton(false);
             layout->addWidget(busy);
             // Takes up the spare height, which keeps the controls together at the top instead of
             // spread over the page.
             layout->addStretch(1);
             auto scene = rootWith(pageWith(content));
             return scene;
         }});
    Gallery::add({QStringLiteral("dialog-exit"), [] {
                      GalleryScene scene = rootWithRoute(Routes::bottomNavBar, NavBarArgs(0));
                      auto *dialog = new CloseAppAlertDialog(scene.root.get());
                      // The width is 420 unless the window is too narrow for it, and then a total
                      // of 40 stays free beside the dialog: a window of 1280 gives 420, one of 400
                      // gives 360.
                      dialog->resize(std::min(420, scene.root->width() - 40), 160);
                      // show() returns at once, so the lambda can go on and hand the open dialog
                      // to the scene.
                      dialog->show();
                      scene.overlay = dialog;
                      return scene;
                  }});
    Gallery::add({QStringLiteral("dialog-default"), [] {
                      GalleryScene scene = rootWithRoute(Routes::bottomNavBar, NavBarArgs(0));
                      // The question and both answers are passed as members of S rather than as
                      // finished strings, and no action is given for either answer.
                      auto *dialog =
                          new DefaultAlertDialog(scene.root.get(), &S::exitQuestion, &S::yes, &S::no, nullptr, nullptr);
                      dialog->resize(std::min(420, scene.root->width() - 40), 170);
                      dialog->show();
                      scene.overlay = dialog;
                      return scene;
                  }});
    Gallery::add({QStringLiteral("notifications"), [] {
                      GalleryScene scene = rootWithRoute(Routes::bottomNavBar, NavBarArgs(0));
                      // The notification host belongs to the app, so the scene has to exist before
                      // anything can be shown in it.
                      auto *app = static_cast<MyApp *>(scene.root.get());
                      const S &s = currentS();
                      // One message of each of the four kinds is shown in a row without waiting,
                      // so that they stand in the picture together.
                      app->notifications().show(NotificationKind::Information, s.noItemsInCart(),
                                                s.selectProductsFirst());
                      app->notifications().show(NotificationKind::Success, s.notification(), s.responseSuccess());
                      app->notifications().show(NotificationKind::Warning, s.notification(), s.responseCacheError());
                      app->notifications().show(NotificationKind::Error, s.error() + QStringLiteral(" -6"),
                                                s.responseNoInternetConnection());
                      return scene;
                  }});
}

} // namespace

// Entry point for the whole set. A second call does nothing, so no shot is added twice. A new
// group of shots has to be called from here, and the groups are added in the order of the calls.
void registerGalleryShots() {
    static bool done = false;
    if (done)
        return;
    done = true;
    registerShellShots();
    registerLoginGalleryShots();
    registerFirstRunGalleryShots();
    registerCatalogueGalleryShots();
    registerCheckoutGalleryShots();
    registerMoreGalleryShots();
    registerPrinterGalleryShots();
    registerDayGalleryShots();
    registerReceiptGalleryShots();
    registerInvoiceDetailsGalleryShots();
}

} // namespace tolvi
