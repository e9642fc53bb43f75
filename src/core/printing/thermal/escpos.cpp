// SPDX-License-Identifier: Apache-2.0
#include "core/printing/thermal/escpos.h"

#include <algorithm>
#include <vector>

namespace tolvi::escpos {

namespace {

// Turns pictures into 1-bit rasters and wraps them in ESC/POS command bytes. A picture is
// flattened onto white paper, trimmed and scaled to the roll's width by rasterize(), or taken dot
// for dot by pack(), and then thresholded. rasterCommands() cuts the resulting rows into bands,
// and receiptJob() joins these with the reset, feed and cut commands. Nothing here talks to a
// printer: the functions return bytes to send or judge a status byte already received, and they
// share no state.
constexpr char ESC = 0x1b;
constexpr char GS = 0x1d;
constexpr char DLE = 0x10;
constexpr char EOT = 0x04;
constexpr int blackBelow = 128; // grey levels below this print as a dot

// The picture on white paper, in grey levels.
QImage onWhite(const QImage &picture) {
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_Grayscale8);
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *src = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        QRgb *dst = reinterpret_cast<QRgb *>(flat.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = src[x];
            // The channels are premultiplied by alpha, so adding the uncovered part gives the
            // colour over white without exceeding 255. Black at alpha 128 becomes 0 + 127 = 127,
            // just dark enough to print.
            const int white = 255 - qAlpha(p);
            dst[x] = qRgb(qRed(p) + white, qGreen(p) + white, qBlue(p) + white);
        }
    }
    return flat.convertToFormat(QImage::Format_Grayscale8);
}

// The first and last columns holding anything darker than the threshold, or
// {-1, -1} for a blank picture.
std::pair<int, int> inkColumns(const QImage &grey) {
    // Both bounds only move outwards: each row is searched no further than the best column found
    // so far, so later rows cost little.
    int left = grey.width(), right = -1;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *row = grey.constScanLine(y);
        for (int x = 0; x < std::min(left, grey.width()); ++x)
            if (row[x] < blackBelow) {
                left = x;
                break;
            }
        for (int x = grey.width() - 1; x > right; --x)
            if (row[x] < blackBelow) {
                right = x;
                break;
            }
    }
    if (right < 0)
        return {-1, -1};
    return {left, right};
}

// Scales a grey picture to width x height by bilinear interpolation, in one
// pass on this thread (the receipt is mostly enlarged: 340 units to 576 dots).
QImage scaleGrey(const QImage &grey, int width, int height) {
    QImage out(width, height, QImage::Format_Grayscale8);
    const int sw = grey.width(), sh = grey.height();
    // Source positions in 16.16 fixed point, pixel centres aligned.
    std::vector<int> x0(static_cast<size_t>(width)), fx(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        // The half-pixel shift aligns the centres, and max() holds the first positions at the
        // edge. From 2 pixels to 4, x = 1 gives 3 * 2 * 65536 / 8 - 32768 = 16384: source pixel 0,
        // a quarter of the way to pixel 1.
        const qint64 pos = std::max<qint64>(0, ((2 * x + 1) * qint64(sw) << 16) / (2 * width) - (1 << 15));
        x0[size_t(x)] = std::min(int(pos >> 16), sw - 1);
        fx[size_t(x)] = int(pos & 0xffff);
    }
    for (int y = 0; y < height; ++y) {
        const qint64 pos = std::max<qint64>(0, ((2 * y + 1) * qint64(sh) << 16) / (2 * height) - (1 << 15));
        const int y0 = std::min(int(pos >> 16), sh - 1);
        // The last row has no successor and is blended with itself.
        const int y1 = std::min(y0 + 1, sh - 1);
        const int fy = int(pos & 0xffff);
        const uchar *a = grey.constScanLine(y0);
        const uchar *b = grey.constScanLine(y1);
        uchar *dst = out.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const int i = x0[size_t(x)];
            const int j = std::min(i + 1, sw - 1);
            const int f = fx[size_t(x)];
            const qint64 top = qint64(a[i]) * (0x10000 - f) + qint64(a[j]) * f;
            const qint64 bottom = qint64(b[i]) * (0x10000 - f) + qint64(b[j]) * f;
            // Two 16-bit weights on an 8-bit grey need 40 bits, hence qint64; the shift by 32
            // removes both weights.
            dst[x] = uchar((top * (0x10000 - fy) + bottom * fy) >> 32);
        }
    }
    return out;
}

// Expects one byte per pixel (Grayscale8). Rows are packed without the padding QImage may add, and
// bits start as 0, so only dark pixels are written. Pixel x = 10 sets 0x80 >> 2 = 0x20 in byte 1
// of its row.
Raster threshold(const QImage &grey) {
    Raster r;
    r.widthDots = grey.width();
    r.height = grey.height();
    const int stride = r.bytesPerRow();
    r.bits = QByteArray(qsizetype(stride) * r.height, '\0');
    char *out = r.bits.data();
    for (int y = 0; y < r.height; ++y) {
        const uchar *row = grey.constScanLine(y);
        char *dst = out + qsizetype(y) * stride;
        for (int x = 0; x < r.widthDots; ++x)
            if (row[x] < blackBelow)
                dst[x >> 3] = char(uchar(dst[x >> 3]) | (0x80u >> (x & 7)));
    }
    return r;
}

} // namespace

// Positions outside the raster read as white, which also covers a null raster.
bool Raster::dot(int x, int y) const {
    if (x < 0 || y < 0 || x >= widthDots || y >= height)
        return false;
    return uchar(bits[qsizetype(y) * bytesPerRow() + (x >> 3)]) & (0x80u >> (x & 7));
}

Raster pack(const QImage &picture) {
    if (picture.isNull())
        return {};
    return threshold(onWhite(picture));
}

Raster rasterize(const QImage &picture, int widthDots) {
    if (picture.isNull() || widthDots <= 0)
        return {};
    QImage grey = onWhite(picture);
    const auto [left, right] = inkColumns(grey);
    // A blank picture has no ink columns and keeps its full width.
    if (left >= 0) {
        // Keep a narrow white margin so that nothing touches the paper's edge.
        const int margin = std::max(2, grey.width() / 50);
        // In a picture 340 wide the margin is 6, so ink in columns 40 to 299 keeps columns 34 to
        // 305, 272 in all.
        const int from = std::max(0, left - margin);
        const int to = std::min(grey.width() - 1, right + margin);
        if (to - from + 1 < grey.width())
            grey = grey.copy(from, 0, to - from + 1, grey.height());
    }
    // Computed from the trimmed width, so trimming enlarges the drawing: 272 x 1000 becomes 576 x
    // 2117. At least one row remains for very flat pictures.
    const int height = std::max(1, int(qint64(grey.height()) * widthDots / grey.width()));
    if (grey.width() < widthDots)
        grey = scaleGrey(grey, widthDots, height);
    else if (grey.width() > widthDots) // rare: a picture wider than the roll is averaged down
        grey = grey.scaled(widthDots, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_Grayscale8);
    return threshold(grey);
}

QByteArray rasterCommands(const Raster &raster, int bandRows) {
    QByteArray out;
    if (raster.isNull())
        return out;
    // The row count travels in two bytes, and a band of 0 rows would never advance the loop.
    bandRows = std::clamp(bandRows, 1, 65535);
    const int stride = raster.bytesPerRow();
    // Rounded up: 600 rows in bands of 256 make 3 bands, of 256, 256 and 88 rows.
    const int bands = (raster.height + bandRows - 1) / bandRows;
    out.reserve(raster.bits.size() + bands * 8);
    for (int top = 0; top < raster.height; top += bandRows) {
        const int rows = std::min(bandRows, raster.height - top);
        // The width is given in bytes and the height in dots, low byte first. A band 576 dots wide
        // and 256 rows high has 72, 0, 0, 1 as its last four bytes.
        const char header[8] = {GS,
                                'v',
                                '0',
                                0,
                                char(stride & 0xff),
                                char((stride >> 8) & 0xff),
                                char(rows & 0xff),
                                char((rows >> 8) & 0xff)};
        out.append(header, 8);
        out.append(raster.bits.constData() + qsizetype(top) * stride, qsizetype(rows) * stride);
    }
    return out;
}

QByteArray initialise() {
    return QByteArray("\x1b\x40", 2);
}

QByteArray feedLines(int lines) {
    // The count is a single byte: 300 becomes 255 instead of wrapping to 44.
    const char cmd[3] = {ESC, 'd', char(std::clamp(lines, 0, 255))};
    return QByteArray(cmd, 3);
}

QByteArray cut() {
    const char cmd[3] = {GS, 'V', 1};
    return QByteArray(cmd, 3);
}

QByteArray drawerKick(quint8 pin, quint8 onTicks, quint8 offTicks) {
    const char cmd[5] = {ESC, 'p', char(pin), char(onTicks), char(offTicks)};
    return QByteArray(cmd, 5);
}

QByteArray statusRequest() {
    const char cmd[3] = {DLE, EOT, 4};
    return QByteArray(cmd, 3);
}

// Looks at two bits only, so check the byte with isStatusByte() first: the letter 'a' (0x61) would
// also read as paper out.
bool paperOut(quint8 status) {
    return (status & 0x60) != 0;
}

bool isStatusByte(quint8 status) {
    // Bit 1 must be set as well as bit 4. 0x12 and 0x72 pass, while the flow control bytes 0x11
    // and 0x13 fail because bit 0 is set.
    return (status & 0x93) == 0x12;
}

// A null receipt adds no picture but still gets its feed and cut, while a null kitchen picture is
// skipped with its feed and cut. The drawer pulse is not part of the job.
QByteArray receiptJob(const QImage &receipt, const std::optional<QImage> &kitchen, int widthDots, int bandRows) {
    QByteArray job = initialise();
    job += rasterCommands(rasterize(receipt, widthDots), bandRows);
    job += feedLines(feedLinesBeforeCut);
    job += cut();
    if (kitchen && !kitchen->isNull()) {
        job += rasterCommands(rasterize(*kitchen, widthDots), bandRows);
        job += feedLines(feedLinesBeforeCut);
        job += cut();
    }
    return job;
}

} // namespace tolvi::escpos
