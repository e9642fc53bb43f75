// SPDX-License-Identifier: Apache-2.0
#include "features/more_items/presentation/pages/setting_screen.h"

#include "core/helpers/app_vars.h"
#include "core/helpers/cache_helper.h"
#include "core/shared/widgets/custom_btn.h"
#include "core/shared/widgets/plain_scroll_area.h"
#include "core/utils/app_colors.h"
#include "core/utils/dimensions.h"
#include "core/utils/logger.h"
#include "core/utils/notifier.h"
#include "features/more_items/presentation/widgets/items_app_bar.h"
#include "features/more_items/presentation/widgets/switch_item.h"

#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace tolvi {

// Builds the system settings page: three switches over flags in AppVars, and a button that shows a
// confirmation. Each switch is given a getter and a setter, so the value lives in AppVars and the
// page holds no copy. The constructor puts everything into one scrolling column and ends with
// refresh(), which scales the gaps around the button and therefore needs both spacers to exist.
SettingScreen::SettingScreen(QWidget *parent) : Page(parent) {
    setObjectName(QStringLiteral("settingScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ItemsAppBar(&S::settingsTitle, Qt::white, AppColors::text, this));

    QScrollArea *scroll = plainScrollArea(this, QStringLiteral("settingScroll"));
    auto *body = new QWidget;
    auto *list = new QVBoxLayout(body);
    list->setContentsMargins(8, 8, 8, 8);
    list->setSpacing(0);
    // This option and the barcode one below write only to AppVars; nothing here stores them for
    // the next start.
    m_slices = new SwitchItem(
        &S::settingsSlicesSales, &S::settingsSlicesSalesDescription, [] { return AppVars::slicesSales; },
        [](bool on) { AppVars::slicesSales = on; }, body);
    m_slices->setObjectName(QStringLiteral("slicesSalesItem"));
    m_barcodes = new SwitchItem(
        &S::settingsReadBarcodes, &S::settingsReadBarcodesDescription,
        [] { return AppVars::readBarcodesMultipleTimes; }, [](bool on) { AppVars::readBarcodesMultipleTimes = on; },
        body);
    m_barcodes->setObjectName(QStringLiteral("readBarcodesItem"));
    m_imageOnly = new SwitchItem(
        &S::settingsShowImageOnly, &S::settingsShowImageOnlyDescription, [] { return AppVars::showOnlyImage; },
        [](bool on) {
            // The flag is set before it is stored, so a failed write is logged and the option
            // still applies until the application ends. The exception is caught here because it
            // must not travel up through Qt's event handling.
            AppVars::showOnlyImage = on;
            try {
                CacheHelper::setData(CacheKeys::showOnlyImage.str(), StoredValue(on));
            } catch (const std::exception &e) {
                Log::error(QStringLiteral("settings: showOnlyImage not stored: ") + QString::fromUtf8(e.what()));
            }
        },
        body);
    m_imageOnly->setObjectName(QStringLiteral("showImageOnlyItem"));
    list->addWidget(m_slices);
    list->addWidget(m_barcodes);
    list->addWidget(m_imageOnly);
    // The 50 is only a starting value, replaced by the scaled gap when refresh() runs at the end
    // of the constructor. The layout owns the spacer once it is added.
    m_gapAbove = new QSpacerItem(0, 50, QSizePolicy::Minimum, QSizePolicy::Fixed);
    list->addItem(m_gapAbove);
    m_save = new CustomBtn(&S::settingsSave, [] {
        // The texts are looked up at the moment of the click, so they follow a language change
        // made after the page was built.
        defaultSnackBar(currentS().settingsSaved(), currentS().settingsSavedTitle(), Qt::black,
                        NotificationKind::Success);
    });
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_save->setStreamDelivered(true);
    list->addWidget(m_save);
    m_gapBelow = new QSpacerItem(0, 50, QSizePolicy::Minimum, QSizePolicy::Fixed);
    list->addItem(m_gapBelow);
    list->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    refresh();
}

void SettingScreen::refresh() {
    // The scaled value may be a fraction, and lround() takes it to the nearest whole pixel: 62.5
    // becomes 63.
    const int gap = int(std::lround(Dimensions::h(50)));
    m_gapAbove->changeSize(0, gap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_gapBelow->changeSize(0, gap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    if (layout())
        layout()->invalidate();
}

} // namespace tolvi
