// SPDX-License-Identifier: Apache-2.0
// Draws the demo restaurant's pictures (logo, category and dish pictures) from
// the seed file, so the sandbox can serve pictures without any network.
// Not part of the normal build: run it after changing the seed's dishes.
//
//   cmake --build <build> --target tolvi-sandbox-make-images
//   <build>/sandbox/tolvi-sandbox-make-images sandbox/seed/demo_restaurant.json sandbox/seed/images

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>

namespace {

// Paints a logo and one labelled plate for each category, product and sample picture in the seed
// file, and saves them as PNG under the names given there. main walks the JSON, dishPicture and
// logoPicture draw, and save reduces the colours and writes. A category and its products share one
// palette colour. A failed save does not stop the run but makes the exit code 1.
const QList<QColor> kPalette = {QColor(0xC0392B), QColor(0xD35400), QColor(0x27AE60), QColor(0x16A085),
                                QColor(0x8E44AD), QColor(0xB9770E), QColor(0x6E2C00), QColor(0x2471A3)};

// Names have the form "English - Arabic". "A - B - C" gives "A" here and "B - C" in arabicPart;
// without a separator the whole name lands here and arabicPart is empty.
QString englishPart(const QString &name) {
    return name.section(QStringLiteral(" - "), 0, 0).trimmed();
}
QString arabicPart(const QString &name) {
    return name.section(QStringLiteral(" - "), 1).trimmed();
}

QString initials(const QString &english) {
    QString out;
    // "Grilled chicken wings" gives "GC" and "7 Up" gives "U", as words that do not start with a
    // letter are passed over. Skipping empty parts ensures that front() has a character to read.
    for (const QString &word : english.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (out.size() < 2 && word.front().isLetter())
            out += word.front().toUpper();
    }
    return out;
}

QFont font(int pixelSize, bool bold) {
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Arabic")});
    // Pixels rather than points, so the text keeps its proportion to the picture whatever the
    // screen resolution.
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

bool save(const QImage &image, const QString &path) {
    // A palette keeps the files small; the pictures are flat colours and text.
    const QImage small = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AutoColor);
    // For PNG a low quality number means stronger compression, not lost detail. The target folder
    // must already exist, as nothing here creates it.
    return small.save(path, "PNG", 9);
}

QImage dishPicture(const QString &name, const QColor &base, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), base);

    // The bottom quarter holds the name and the plate is centred above it. At 320 x 240 the band
    // is 60 high and the plate is 147.6 across, with its corner at (86.2, 16.2).
    const int band = size.height() / 4;
    const QRectF plateArea(0, 0, size.width(), size.height() - band);
    const qreal d = plateArea.height() * 0.82;
    const QRectF plate(plateArea.center().x() - d / 2, plateArea.center().y() - d / 2, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    // The shadow is drawn first, slightly right and down, so the plate covers all but its edge.
    p.drawEllipse(plate.translated(3, 4));
    p.setBrush(QColor(0xFAFAFA));
    p.drawEllipse(plate);
    p.setBrush(base.lighter(185));
    p.drawEllipse(plate.adjusted(d * 0.12, d * 0.12, -d * 0.12, -d * 0.12));
    // Text takes its colour from the pen, which was switched off for the outline-free ellipses.
    p.setPen(base.darker(120));
    p.setFont(font(int(d * 0.3), true));
    p.drawText(plate, Qt::AlignCenter, initials(englishPart(name)));

    const QRectF bandRect(0, size.height() - band, size.width(), band);
    p.fillRect(bandRect, QColor(0, 0, 0, 120));
    p.setPen(Qt::white);
    p.setFont(font(band * 0.36, true));
    p.drawText(bandRect.adjusted(6, 2, -6, -band / 2), Qt::AlignCenter, englishPart(name));
    p.setFont(font(band * 0.32, false));
    p.drawText(bandRect.adjusted(6, band / 2, -6, -2), Qt::AlignCenter, arabicPart(name));
    // The painter must let go of the image before it is returned.
    p.end();
    return image;
}

QImage logoPicture(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and the corners outside the circle must stay transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The 8-pixel outline reaches 4 pixels beyond this rectangle, so an inset of 6 leaves a margin
    // of 2.
    const QRectF r = QRectF(image.rect()).adjusted(6, 6, -6, -6);
    p.setPen(QPen(QColor(0xF5B041), 8));
    p.setBrush(QColor(0x1B4F72));
    p.drawEllipse(r);
    p.setPen(Qt::white);
    p.setFont(font(size.height() * 0.26, true));
    p.drawText(r.adjusted(0, 0, 0, -r.height() * 0.22), Qt::AlignCenter, QStringLiteral("tolvi"));
    p.setFont(font(size.height() * 0.12, false));
    p.drawText(r.adjusted(0, r.height() * 0.45, 0, 0), Qt::AlignCenter, QStringLiteral("مطبخ تولفي"));
    p.end();
    return image;
}

} // namespace

int main(int argc, char **argv) {
    // Fonts need a running QGuiApplication, so it comes before any drawing.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SEED_JSON IMAGE_DIR\n", argv[0]);
        return 2;
    }
    QFile seedFile(QString::fromLocal8Bit(argv[1]));
    if (!seedFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QJsonObject seed = QJsonDocument::fromJson(seedFile.readAll()).object();
    const QDir out(QString::fromLocal8Bit(argv[2]));
    bool ok = save(logoPicture(QSize(256, 256)), out.filePath(seed[u"company"][u"logo"].toString()));
    int index = 0;
    for (const QJsonValue &categoryValue : seed[u"categories"].toArray()) {
        const QJsonObject category = categoryValue.toObject();
        // The index runs on through the samples below and wraps after eight colours: the ninth
        // entry gets the first colour again.
        const QColor colour = kPalette[index++ % kPalette.size()];
        // save stands left of "&&", so it still runs after an earlier failure and the failure is
        // remembered.
        ok = save(dishPicture(category[u"name"].toString(), colour, QSize(200, 200)),
                  out.filePath(category[u"image"].toString())) &&
             ok;
        for (const QJsonValue &productValue : category[u"products"].toArray()) {
            const QJsonObject product = productValue.toObject();
            ok = save(dishPicture(product[u"name"].toString(), colour, QSize(320, 240)),
                      out.filePath(product[u"image"].toString())) &&
                 ok;
        }
    }
    for (const QJsonValue &sampleValue : seed[u"samplePictures"].toArray()) {
        const QJsonObject sample = sampleValue.toObject();
        const QColor colour = kPalette[index++ % kPalette.size()];
        ok = save(dishPicture(sample[u"name"].toString(), colour, QSize(240, 240)),
                  out.filePath(sample[u"image"].toString())) &&
             ok;
    }
    return ok ? 0 : 1;
}
