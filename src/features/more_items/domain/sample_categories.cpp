// SPDX-License-Identifier: Apache-2.0
#include "features/more_items/domain/sample_categories.h"

namespace tolvi {

// Builds the list from the names alone, deriving each picture's file name from the category name
// and resolving it against the base address.
std::vector<SampleCategory> sampleCategories(const QUrl &picturesBase) {
    static const char *const names[] = {"Noodles", "Salads", "Happy Meals", "Healthy",
                                        "Deserts", "Pastas", "Breakfast",   "Indian"};
    QUrl base = picturesBase;
    // resolved() replaces whatever follows the last slash, so without this a base path "/img"
    // would lose its "img" part.
    if (!base.path().endsWith(QLatin1Char('/')))
        base.setPath(base.path() + QLatin1Char('/'));
    std::vector<SampleCategory> out;
    for (const char *name : names) {
        const QString text = QString::fromLatin1(name);
        const QString file = QStringLiteral("sample_") + text.toLower().replace(QLatin1Char(' '), QLatin1Char('_')) +
                             QStringLiteral(".png");
        out.push_back({text, base.resolved(QUrl(file))});
    }
    return out;
}

} // namespace tolvi
