// SPDX-License-Identifier: Apache-2.0
#include "features/more_items/presentation/pages/more_items_routes.h"

#include "core/helpers/print_helper.h"
#include "core/router/route_names.h"
#include "core/router/ui/app_routers.h"
#include "core/utils/app_config.h"
#include "features/more_items/presentation/manager/add_a_dish_cubit.h"
#include "features/more_items/presentation/pages/add_a_dish_view.h"
#include "features/more_items/presentation/pages/categories_view.h"
#include "features/more_items/presentation/pages/printer_setting_screen.h"
#include "features/more_items/presentation/pages/setting_screen.h"
#include "features/more_items/presentation/widgets/file_dialog_image_picker.h"

#include <QApplication>

namespace tolvi {

// Registers the pages for printer settings, system settings, language, categories and adding a
// dish with AppRouters. Each route stores a builder that makes a new page whenever it is called,
// so no page is shared between calls. The language builder keeps its own copy of `setLocale`,
// while the printer builder keeps only a reference to `registry`, which must therefore outlive the
// route.
void addMoreItemsRoutes(Registry &registry, LanguageView::SetLocale setLocale) {
    registry.expect<PrintHelper>();
    AppRouters::add(Routes::printerSettingsView, [&registry](const RouteArguments &) {
        return std::make_unique<PrinterSettingScreen>(*registry.get<PrintHelper>());
    });
    AppRouters::add(Routes::settingView, [](const RouteArguments &) { return std::make_unique<SettingScreen>(); });
    AppRouters::add(Routes::languageView,
                    [setLocale](const RouteArguments &) { return std::make_unique<LanguageView>(setLocale); });
    AppRouters::add(Routes::categoriesView, [](const RouteArguments &) {
        return std::make_unique<CategoriesView>(sampleCategories(AppConfig::current().samplePicturesBase()));
    });
    // The active window is looked up when the cubit asks for a picker, not when the route is
    // added, so the dialog belongs to the window in use then.
    AppRouters::add(Routes::addADishView, [](const RouteArguments &) {
        return std::make_unique<AddADishView>(std::make_unique<AddADishCubit>(
            [] { return std::make_unique<FileDialogImagePicker>(QApplication::activeWindow()); }));
    });
}

} // namespace tolvi
