// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

namespace sandbox {

class Storage;

// Where the demo data comes from: a seed JSON file and the folder with the
// pictures it names. The default is the demo restaurant built into the program.
struct SeedSource {
    QString file = QStringLiteral(":/seed/demo_restaurant.json");
    QString imagesDir = QStringLiteral(":/seed/images");
    // PBKDF2 iterations for the cashiers' passwords in place of the seed's
    // "passwordIterations"; 0 keeps the seed's.
    int passwordIterations = 0;
};

// Loads the seed into an empty database in one transaction and copies its
// pictures into the data folder. Throws std::runtime_error naming what is wrong.
void seedDatabase(Storage &storage, const SeedSource &source);

// The fewest PBKDF2 iterations a seed (or --password-iterations) may ask for.
constexpr int kMinPasswordIterations = 1000;

} // namespace sandbox
