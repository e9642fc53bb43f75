// SPDX-License-Identifier: Apache-2.0
#include "app/gallery/gallery.h"

#include "app/my_app.h"
#include "core/helpers/app_vars.h"
#include "core/router/ui/app_routers.h"
#include "core/router/ui/navigator.h"
#include "core/utils/dimensions.h"
#include "core/utils/logger.h"

#include <QApplication>
#include <QCoroTask>
#include <QCoroTimer>
#include <QDir>
#include <QPainter>

#include <chrono>
#include <vector>

namespace tolvi {

namespace {
// Created on first use, so shots can be added at any time. Pictures are made in the order of
// registration.
std::vector<GalleryShot> &registry() {
    static std::vector<GalleryShot> shots;
    return shots;
}

void settle(int ms) {
    // Waiting runs an event loop, so timers, loads and animations go on meanwhile; a plain sleep
    // would freeze them.
    QCoro::waitFor(QCoro::sleepFor(std::chrono::milliseconds(ms)));
}
} // namespace

GalleryScene rootWith(std::unique_ptr<QWidget> page) {
    auto app = std::make_unique<MyApp>(AppLocale::current());
    app->navigator().setHome(std::move(page));
    return {std::move(app), nullptr};
}

GalleryScene rootWithPage(const std::function<std::unique_ptr<QWidget>(MyApp &)> &makePage) {
    auto app = std::make_unique<MyApp>(AppLocale::current());
    // `makePage` is called once, before this function returns, so callers may pass a lambda that
    // captures their locals by reference.
    app->navigator().setHome(makePage(*app));
    return {std::move(app), nullptr};
}

GalleryScene rootWithRoute(const QString &route, const RouteArguments &args) {
    return rootWithPage([&](MyApp &) { return AppRouters::routeGenerator(route, args); });
}

// Names are not checked for duplicates, and two shots with the same name would write to the same
// files.
void Gallery::add(GalleryShot shot) {
    registry().push_back(std::move(shot));
}
const std::vector<GalleryShot> &Gallery::shots() {
    return registry();
}

// `only` matches any part of a name: "day" picks both day-x and day-z. The result is 0 when at
// least one picture was written, and 1 when none was or a file could not be saved.
int Gallery::run(const QString &dir, const QString &only) {
    QDir().mkpath(dir);
    struct Named {
        QString name;
        QSize size;
    };
    std::vector<Named> sizes = {{QStringLiteral("phone"), QSize(360, 800)},
                                {QStringLiteral("tablet"), QSize(1280, 800)}};
    // Other window sizes to look at, "WxH,WxH" (each named by its size).
    const QString asked = qEnvironmentVariable("TOLVI_GALLERY_SIZES");
    // Given sizes replace the two standard ones. Items that are not two positive numbers are
    // dropped: "800x600,wide" leaves one size. If none is left, nothing is drawn and the run
    // returns 1.
    if (!asked.isEmpty()) {
        sizes.clear();
        for (const QString &item : asked.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList wh = item.trimmed().split(QLatin1Char('x'));
            const int w = wh.size() == 2 ? wh[0].toInt() : 0;
            const int h = wh.size() == 2 ? wh[1].toInt() : 0;
            if (w > 0 && h > 0)
                sizes.push_back({item.trimmed(), QSize(w, h)});
        }
    }
    const Language languages[] = {Language::English, Language::Arabic};
    int written = 0;
    for (const GalleryShot &shot : registry()) {
        if (!only.isEmpty() && !shot.name.contains(only))
            continue;
        for (const auto &size : sizes) {
            for (Language language : languages) {
                // Language, direction, screen size and the mobile flag all come before build(),
                // because the builders read them while making their widgets.
                MyApp::setLocale(language);
                QApplication::setLayoutDirection(language == Language::Arabic ? Qt::RightToLeft : Qt::LeftToRight);
                Dimensions::instance().setScreenSize(size.size);
                AppVars::isMobile = !Dimensions::isDeviceTablet();
                GalleryScene scene = shot.build();
                // A builder may return no window; that picture is skipped and not counted.
                if (!scene.root)
                    continue;
                scene.root->resize(size.size);
                scene.root->show();
                settle(shot.settleMs);
                QImage image = scene.root->grab().toImage();
                // The dialog is grabbed separately and painted over the dimmed window. A 400 x 300
                // dialog on 1280 x 800 lands at (440, 250); one larger than the window is cut off
                // at the edges.
                if (scene.overlay) {
                    scene.overlay->adjustSize();
                    settle(50);
                    const QImage over = scene.overlay->grab().toImage();
                    QPainter p(&image);
                    p.fillRect(image.rect(), QColor(0, 0, 0, 90));
                    const QPoint at((image.width() - over.width()) / 2, (image.height() - over.height()) / 2);
                    p.drawImage(at, over);
                }
                const QString file = QDir(dir).filePath(
                    QStringLiteral("%1-%2-%3.png").arg(shot.name, size.name, AppLocale::codeOf(language)));
                if (!image.save(file)) {
                    Log::error(QStringLiteral("gallery: cannot write ") + file);
                    return 1;
                }
                ++written;
                // The overlay is closed before the window beneath it, and the short wait lets
                // pending events run before the next scene is built.
                if (scene.overlay)
                    scene.overlay->close();
                scene.root->close();
                scene.root.reset();
                settle(10);
            }
        }
    }
    Log::info(QStringLiteral("gallery: %1 pictures in %2").arg(written).arg(dir));
    return written > 0 ? 0 : 1;
}

} // namespace tolvi
