// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

namespace tolvi {

// The program's shared files (pictures, fonts) are plain files under
// "assets/" in one folder, its data root:
//   installed:        <program folder>/../share/tolvi
//   developer build:  the source tree (where no installed folder is found)
QString assetRoot();

// The file of one asset, e.g. "assets/svgs/email.svg" (a leading ":/" is
// accepted too) as an absolute path under assetRoot().
QString assetFile(const QString &asset);

} // namespace tolvi
