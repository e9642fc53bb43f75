// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/ui/page.h"

class QSpacerItem;

namespace tolvi {

class CustomBtn;
class SwitchItem;

// The system settings: three on/off options and "Save". Each switch takes
// effect the moment it is switched ("Show products image only" is also
// stored); "Save" only confirms. The screen keeps no state of its own.
class SettingScreen : public Page {
    Q_OBJECT
public:
    explicit SettingScreen(QWidget *parent = nullptr);
    SwitchItem *slicesSales() const { return m_slices; }
    SwitchItem *readBarcodes() const { return m_barcodes; }
    SwitchItem *showImageOnly() const { return m_imageOnly; }
    CustomBtn *saveButton() const { return m_save; }
    void refresh() override;

private:
    SwitchItem *m_slices;
    SwitchItem *m_barcodes;
    SwitchItem *m_imageOnly;
    CustomBtn *m_save;
    QSpacerItem *m_gapAbove;
    QSpacerItem *m_gapBelow;
};

} // namespace tolvi
