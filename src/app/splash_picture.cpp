// SPDX-License-Identifier: Apache-2.0
#include "app/splash_picture.h"

#include "core/utils/asset_files.h"
#include "core/utils/svg_cache.h"

#include <future>
#include <optional>

namespace tolvi {

namespace {

std::optional<std::future<QImage>> g_pending;

QImage decode() {
    return QImage(assetFile(AppImages::splash));
}

} // namespace

void SplashPicture::preload() {
    if (!g_pending)
        g_pending = std::async(std::launch::async, &decode);
}

QImage SplashPicture::take() {
    if (!g_pending)
        return decode();
    QImage image = g_pending->get();
    // get() leaves the future without a result, so the optional is emptied too; otherwise a later
    // take() would call get() on a spent future and preload() would not start another decode.
    g_pending.reset();
    return image;
}

} // namespace tolvi
