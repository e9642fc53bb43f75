// SPDX-License-Identifier: Apache-2.0
#include "app/my_app.h"

#include "app/main_view.h"
#include "core/helpers/app_vars.h"
#include "core/router/route_names.h"
#include "core/router/ui/app_routers.h"
#include "core/router/ui/navigator.h"
#include "core/shared/widgets/notification_host.h"
#include "core/shared/widgets/refreshable.h"
#include "core/utils/dimensions.h"
#include "features/payment/presentation/manager/cart_cubit.h"

#include <QApplication>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvi {

MyApp &MyApp::instance() {
    return ProcessWide<MyApp>::require();
}

MyApp::MyApp(Language language, QWidget *parent)
    : QWidget(parent), m_language(language), m_cart(std::make_unique<CartCubit>()) {
    // From here on instance() and setLocale() find this object, also while the rest of the
    // constructor runs.
    m_rootInPlace.emplace(this);
    setObjectName(QStringLiteral("myApp"));
    setWindowTitle(QStringLiteral("tolvi"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    m_cartInPlace.emplace(m_cart.get());

    // Language and direction are set before the child widgets are made, so these start out in the
    // right ones.
    AppLocale::instance().setLanguage(language);
    QApplication::setLayoutDirection(language == Language::Arabic ? Qt::RightToLeft : Qt::LeftToRight);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new Navigator(this);
    m_navigator->setRouteFactory(&AppRouters::routeGenerator);
    m_navigator->addObserver(&m_routeLogger);
    m_navigator->setRootRoutes({Routes::bottomNavBar});
    layout->addWidget(m_navigator);
    m_navigatorInPlace.emplace(m_navigator);

    m_notifications = new NotificationHost(this);
    m_notifierInPlace.emplace(m_notifications);

    m_rescale = new QTimer(this);
    m_rescale->setSingleShot(true);
    // With a zero interval the timer fires once the pending events are handled, so a burst of
    // resizes ends in one scaling pass. It has to exist before the first resize event, because
    // resizeEvent() starts it.
    m_rescale->setInterval(0);
    connect(m_rescale, &QTimer::timeout, this, &MyApp::applyScaling);
    resize(1280, 800);
    // Watches for the first paint anywhere in the window.
    qApp->installEventFilter(this);
}

bool MyApp::eventFilter(QObject *watched, QEvent *event) {
    // The filter sits on the application because a child widget may be the first to paint. The
    // window check leaves out paints of other windows.
    if (event->type() == QEvent::Paint && !m_firstFrameDrawn && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this) {
        m_firstFrameDrawn = true;
        qApp->removeEventFilter(this);
        // After this paint has finished.
        QTimer::singleShot(0, this, &MyApp::firstFrame);
    }
    return QWidget::eventFilter(watched, event);
}

// The work never runs inside this call, even when the first frame is already drawn. If the context
// object is destroyed first, the work is dropped.
void MyApp::afterFirstFrame(QObject *context, std::function<void()> work) {
    if (m_firstFrameDrawn)
        QTimer::singleShot(0, context, std::move(work));
    else
        connect(this, &MyApp::firstFrame, context, std::move(work), Qt::SingleShotConnection);
}

MyApp::~MyApp() {
    m_notifierInPlace.reset();
    m_navigatorInPlace.reset();
    // Pages go before the cart they observe.
    delete m_navigator;
    m_navigator = nullptr;
    // Released after the pages, so that they can still reach the app while they are destroyed.
    m_rootInPlace.reset();
}

void MyApp::start() {
    m_navigator->setHome(std::make_unique<MainView>());
}

// Works without an app object as well; then only the locale changes, as there are no widgets to
// refresh.
void MyApp::setLocale(Language language) {
    if (MyApp *root = ProcessWide<MyApp>::get())
        root->changeLanguage(language);
    else
        AppLocale::instance().setLanguage(language);
}

void MyApp::changeLanguage(Language language) {
    m_language = language;
    AppLocale::instance().setLanguage(language);
    QApplication::setLayoutDirection(language == Language::Arabic ? Qt::RightToLeft : Qt::LeftToRight);
    refreshAllWidgets();
}

void MyApp::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // The new size is stored at once, while the costly refresh of all widgets waits for the timer.
    Dimensions::instance().setScreenSize(event->size());
    m_rescale->start();
}

void MyApp::applyScaling() {
    // Updated before the refresh, so the widgets rebuild with the new value.
    AppVars::isMobile = !Dimensions::isDeviceTablet();
    refreshAllWidgets();
}

} // namespace tolvi
