// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/dependency_injection/registry.h"
#include "features/more_items/presentation/pages/language_view.h"

namespace tolvi {

// "/settingView", "/languageView", "/categoriesView" and "/addADishView"
// (with a new AddADishCubit that picks pictures with the desktop's file
// dialog). `setLocale` is the root's language switch, used by the language
// screen.
void addMoreItemsRoutes(Registry &registry, LanguageView::SetLocale setLocale);

} // namespace tolvi
