// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/utils/app_locale.h"
#include "core/utils/process_wide.h"
#include "core/utils/route_logger.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace tolvi {

class CartCubit;
class Navigator;
class NavigatorHandle;
class Notifier;
class NotificationHost;

// The application root: the window titled "tolvi" holding the navigator
// (first page MainView, the route table, the route logger), the
// notification host above everything, and the one cart of the run. It
// switches the language and direction of every open screen at once and
// rescales the interface when the window size changes.
class MyApp : public QWidget {
    Q_OBJECT
public:
    explicit MyApp(Language language, QWidget *parent = nullptr);
    ~MyApp() override;

    // The root in place (ProcessWide<MyApp>::require()): each root is the
    // process's while it lives.
    static MyApp &instance();
    // Switches the display language everywhere at once (only the language
    // in place when no root is there yet).
    static void setLocale(Language language);
    void changeLanguage(Language language);
    Language locale() const { return m_language; }

    Navigator &navigator() const { return *m_navigator; }
    NotificationHost &notifications() const { return *m_notifications; }
    CartCubit &cart() const { return *m_cart; }

    // Builds the first page (MainView). Separate from the constructor so a
    // test or the gallery can show the root with another first page.
    void start();
    // True once the window has been drawn for the first time.
    bool firstFrameDrawn() const { return m_firstFrameDrawn; }
    // Runs `work` after the first frame (at once when it was drawn already):
    // start-up work that the first screen does not need waits for it.
    void afterFirstFrame(QObject *context, std::function<void()> work);

Q_SIGNALS:
    void firstFrame();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyScaling();

    Language m_language;
    std::unique_ptr<CartCubit> m_cart;
    RouteLogger m_routeLogger;
    Navigator *m_navigator;
    NotificationHost *m_notifications;
    QTimer *m_rescale;
    bool m_firstFrameDrawn = false;
    // The root itself, its cart, navigator and notification host are the
    // process's while the root lives.
    std::optional<ProcessWide<MyApp>::Override> m_rootInPlace;
    std::optional<ProcessWide<CartCubit>::Override> m_cartInPlace;
    std::optional<ProcessWide<NavigatorHandle>::Override> m_navigatorInPlace;
    std::optional<ProcessWide<Notifier>::Override> m_notifierInPlace;
};

} // namespace tolvi
