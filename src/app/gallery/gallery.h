// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/route_arguments.h"

#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace tolvi {

class MyApp;

// One picture set of the screen gallery: `build` makes the scene at the
// current size and language (the gallery sets both before calling it).
struct GalleryScene {
    std::unique_ptr<QWidget> root; // the window to draw
    QPointer<QWidget> overlay;     // a dialog drawn centred over it, if any
};

struct GalleryShot {
    QString name; // file name stem, e.g. "navigation"
    std::function<GalleryScene()> build;
    int settleMs = 250; // time for loads and animations
};

// `tolvi --gallery DIR` renders every registered screen at phone size
// (360 x 800) and tablet size (1280 x 800), in English and Arabic, to
// DIR/<name>-<phone|tablet>-<en|ar>.png, then exits.
class Gallery {
public:
    static void add(GalleryShot shot);
    static const std::vector<GalleryShot> &shots();
    // Returns the process exit code.
    static int run(const QString &dir, const QString &only = QString());
};

// The root window with `page` as its only page (nullptr: none yet).
GalleryScene rootWith(std::unique_ptr<QWidget> page);
// The root window with the page that `makePage` builds once the root (and
// so the cart of the run) exists.
GalleryScene rootWithPage(const std::function<std::unique_ptr<QWidget>(MyApp &)> &makePage);
// The root window with the page of a route, built as the navigator would.
GalleryScene rootWithRoute(const QString &route, const RouteArguments &args = {});

// Every screen's shots; each screen adds its own registration function here.
void registerGalleryShots();

} // namespace tolvi
