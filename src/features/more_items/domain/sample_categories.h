// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QUrl>

#include <vector>

namespace tolvi {

// One built-in dish category: its name and the address of its sample
// picture.
struct SampleCategory {
    QString name;
    QUrl image;
    bool operator==(const SampleCategory &) const = default;
};

// The eight built-in categories in their fixed order ("Noodles", "Salads",
// "Happy Meals", "Healthy", "Deserts", "Pastas", "Breakfast", "Indian"),
// each with its picture "sample_<name>.png" (lower case, spaces as "_")
// under `picturesBase`.
std::vector<SampleCategory> sampleCategories(const QUrl &picturesBase);

} // namespace tolvi
