// SPDX-License-Identifier: Apache-2.0
#include "app/gallery/more_shots.h"

#include "app/gallery/gallery.h"
#include "app/my_app.h"
#include "core/dependency_injection/registry.h"
#include "core/helpers/app_vars.h"
#include "core/router/route_names.h"
#include "core/router/ui/app_routers.h"
#include "core/router/ui/navigator.h"
#include "core/utils/app_config.h"
#include "core/utils/process_wide.h"
#include "features/main/more/presentation/manager/account_cubit.h"
#include "features/main/more/presentation/pages/more_view.h"
#include "features/more_items/presentation/manager/add_a_dish_cubit.h"
#include "features/more_items/presentation/pages/add_a_dish_view.h"

#include <QDir>
#include <QPainter>
#include <QStandardPaths>

namespace tolvi {

namespace {

// A folder of flat sample pictures (a plate on a coloured ground) for the
// categories and the dish form.
QString samplesFolder() {
    // The pictures are drawn on the first call and the path is kept, so later calls in the same
    // run only return it.
    static const QString dir = [] {
        const QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                 .filePath(QStringLiteral("tolvi-gallery-samples"));
        QDir().mkpath(path);
        // Names and colours are paired by index and the loop below counts to a fixed 9, so a new
        // sample needs an entry in both arrays and a higher bound.
        const char *names[] = {"noodles", "salads",    "happy_meals", "healthy", "deserts",
                               "pastas",  "breakfast", "indian",      "dish"};
        const QColor colours[] = {0xC0392B, 0xD35400, 0x27AE60, 0x16A085, 0x8E44AD,
                                  0xB9770E, 0x6E2C00, 0x2471A3, 0xD4A056};
        for (int i = 0; i < 9; ++i) {
            QImage image(240, 240, QImage::Format_RGB32);
            // A colour given as 0xRRGGBB is taken as opaque, so the missing alpha byte does no
            // harm.
            image.fill(colours[i]);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xFAFAFA));
            p.drawEllipse(QRectF(30, 30, 180, 180));
            p.setBrush(colours[i].lighter(170));
            p.drawEllipse(QRectF(60, 60, 120, 120));
            // Painting has to end before the image is saved; the painter would otherwise still be
            // active on it.
            p.end();
            // Index 0 gives sample_noodles.png and index 8 gives sample_dish.png, the file that
            // GalleryPicker returns. A file left by an earlier run is overwritten.
            image.save(QDir(path).filePath(QStringLiteral("sample_%1.png").arg(QString::fromLatin1(names[i]))));
        }
        return path;
    }();
    return dir;
}

// Starts from a fresh PosData, so nothing from a record set by an earlier shot remains. The record
// is process-wide and stays in place after the scene is built.
void signedInCashier() {
    PosData pos;
    pos.companyName = QStringLiteral("Tolvi Demo Kitchen - مطبخ تولفي التجريبي");
    pos.employeeName = QStringLiteral("Sara Al-Qahtani - سارة القحطاني");
    pos.employeeId = Number(7);
    AppVars::posData = pos;
}

GalleryScene moreScene() {
    // Set before the page is made, so that MoreView already finds the cashier while it is being
    // constructed.
    signedInCashier();
    return rootWithPage([](MyApp &) { return std::make_unique<MoreView>(di().create<AccountCubit>()); });
}

// Stands in for the picture chooser: it answers at once with the sample dish, so no dialog waits
// for a user.
class GalleryPicker final : public ImagePickerService {
public:
    QCoro::Task<std::optional<QString>> pickImage() override {
        co_return QDir(samplesFolder()).filePath(QStringLiteral("sample_dish.png"));
    }
};

} // namespace

void registerMoreGalleryShots() {
    Gallery::add({QStringLiteral("more"), [] { return moreScene(); }});
    Gallery::add({QStringLiteral("more-delete-dialog"), [] {
                      GalleryScene scene = moreScene();
                      auto *app = static_cast<MyApp *>(scene.root.get());
                      auto *more = qobject_cast<MoreView *>(app->navigator().currentPage());
                      // The question has to be asked first; the dialog handed to the scene on the
                      // next line is the one this call opens.
                      more->askToDeleteAccount();
                      scene.overlay = more->deleteDialog();
                      return scene;
                  }});
    Gallery::add({QStringLiteral("settings"), [] { return rootWithRoute(Routes::settingView); }});
    Gallery::add({QStringLiteral("language"), [] { return rootWithRoute(Routes::languageView); }});
    Gallery::add({QStringLiteral("categories"),
                  [] {
                      AppConfig config = AppConfig::current();
                      // The closing slash marks the last part as a folder. Without it, a file name
                      // resolved against the URL would replace that part instead of being added to
                      // it.
                      config.samplePicturesUrl = QUrl::fromLocalFile(samplesFolder() + QLatin1Char('/'));
                      // The override points at the local config and ends with this lambda, so it
                      // covers only the building of the categories page. It is declared after
                      // config and therefore goes first.
                      ProcessWide<AppConfig>::Override configInPlace(&config);
                      return rootWithRoute(Routes::categoriesView);
                  },
                  600});
    Gallery::add({QStringLiteral("add-a-dish"), [] { return rootWithRoute(Routes::addADishView); }});
    Gallery::add({QStringLiteral("add-a-dish-picture"), [] {
                      return rootWithPage([](MyApp &) {
                          auto view = std::make_unique<AddADishView>(
                              std::make_unique<AddADishCubit>([] { return std::make_unique<GalleryPicker>(); }));
                          // The plain pointer is only for use inside this lambda; ownership leaves
                          // with the returned view.
                          AddADishView *form = view.get();
                          // Blocks until the picking has finished, so the form is returned with
                          // its picture already chosen.
                          QCoro::waitFor(form->cubit().getImage());
                          return view;
                      });
                  }});
}

} // namespace tolvi
