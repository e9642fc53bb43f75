// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QImage>

namespace tolvi {

// The splash picture of the first page. Decoding it takes longer than
// everything else before the first frame, so the start-up hands it to a
// worker thread at once and the first page picks it up when it is built.
class SplashPicture {
public:
    // Starts decoding on a worker thread (once the application object
    // exists). A second call does nothing.
    static void preload();
    // The decoded picture: waits for the worker when one was started,
    // otherwise decodes here. Each preload is taken once; later calls decode
    // again.
    static QImage take();
};

} // namespace tolvi
