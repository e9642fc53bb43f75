// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace tolvi::escpos {

// Print widths of the two roll sizes, in dots (8 dots per millimetre).
constexpr int dots58mm = 384;
constexpr int dots80mm = 576;

// Rows per `GS v 0` command: small printers have small input buffers, so a
// picture goes out as several commands of at most this many rows.
constexpr int defaultBandRows = 256;

// Lines fed after a picture so that its end clears the cutter.
constexpr int feedLinesBeforeCut = 4;

// A 1-bit picture as the printer takes it: rows of bytesPerRow bytes, the
// leftmost dot in the highest bit, 1 = black.
struct Raster {
    int widthDots = 0;
    int height = 0;
    QByteArray bits;

    int bytesPerRow() const { return (widthDots + 7) / 8; }
    bool isNull() const { return widthDots <= 0 || height <= 0; }
    bool dot(int x, int y) const;
};

// Turns a captured picture into a raster exactly `widthDots` wide: transparent
// parts count as white paper, white columns at both sides are cut off (keeping
// a narrow margin) when the drawing is narrower than the picture, the rest is
// scaled to the width with its proportions kept and thresholded at half
// brightness (sharp edges for text and the QR code).
Raster rasterize(const QImage &picture, int widthDots);

// Packs a picture that is already 1 bit per dot (any pixel darker than half
// brightness is black), without scaling or trimming.
Raster pack(const QImage &picture);

// `GS v 0` commands for the raster, cut into bands of at most bandRows rows.
QByteArray rasterCommands(const Raster &raster, int bandRows = defaultBandRows);

QByteArray initialise();         // ESC @
QByteArray feedLines(int lines); // ESC d n
QByteArray cut();                // GS V 1 (partial cut)
QByteArray statusRequest();      // DLE EOT 4: the roll paper sensor
// ESC p m t1 t2: a pulse on the cash drawer's pin m (0: pin 2, 1: pin 5),
// on for t1 x 2 ms and off for t2 x 2 ms; 50 ms and 500 ms by default.
QByteArray drawerKick(quint8 pin = 0, quint8 onTicks = 0x19, quint8 offTicks = 0xFA);

// The answer to statusRequest(): bits 5 and 6 say the roll has run out.
bool paperOut(quint8 status);
// An answer to a real-time status request always has bit 4 set and bits 0 and 7 clear.
bool isStatusByte(quint8 status);

// A whole job: initialise, the receipt, a feed and a cut; the kitchen ticket,
// when given, then follows as its own page with its own feed and cut.
QByteArray receiptJob(const QImage &receipt, const std::optional<QImage> &kitchen, int widthDots,
                      int bandRows = defaultBandRows);

} // namespace tolvi::escpos
