// SPDX-License-Identifier: Apache-2.0
#include "features/invoice_details/presentation/widgets/receipt_widgets.h"

#include "core/helpers/app_vars.h"
#include "core/utils/asset_files.h"
#include "core/utils/svg_cache.h"
#include "features/invoice_details/domain/number_texts.h"
#include "features/invoice_details/domain/offline_invoice_operations.h"
#include "features/invoice_details/presentation/widgets/company_logo.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHash>
#include <QPainter>
#include <QSet>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <deque>
#include <qrcodegen.hpp>

namespace tolvi {

namespace {

// Sizes are set in pixels, not points, so that a receipt measures the same whatever the screen's
// dots per inch.
QFont receiptFont(qreal size, int weight) {
    // The receipt face ships as assets/fonts/arial.ttf.
    static const bool substituted = [] {
        // The fallback faces are registered once per process, on the first call and before the
        // first font is built. Repeating it for every text would add to the application's
        // substitution list again and again.
        QFont::insertSubstitutions(QStringLiteral("arial"),
                                   {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Arabic")});
        return true;
    }();
    (void)substituted;
    QFont font(QStringLiteral("arial"));
    font.setPixelSize(qRound(size));
    font.setWeight(QFont::Weight(weight));
    return font;
}

// The first of the two sources that has the value.
template <typename Get> std::optional<QString> header(const std::optional<PosData> &fallback, Get get) {
    // The choice is made for each value, not once for the whole header: if AppVars::posData has a
    // company name but no phone, the name comes from there and the phone from `fallback`. A text
    // that is present but empty counts as a value and stops the search.
    if (AppVars::posData) {
        if (std::optional<QString> v = get(*AppVars::posData))
            return v;
    }
    if (fallback)
        return get(*fallback);
    return std::nullopt;
}

// Three equal cells 5 units apart.
QWidget *threeCells(const std::array<QWidget *, 3> &cells, bool rightToLeft) {
    auto *row = new QWidget;
    // Right to left puts the first cell of the array at the right edge, so callers keep the same
    // cell order for both directions.
    if (rightToLeft)
        row->setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    // The equal stretch of 1 shares the spare width evenly, which keeps the columns of successive
    // rows under one another.
    for (QWidget *cell : cells)
        layout->addWidget(cell, 1);
    return row;
}

// A receipt line: name, its options (each name once), the amounts row and a
// dashed rule. The kitchen ticket uses heavier, bigger type.
void addLine(QVBoxLayout *column, const OfflineInvoiceProductEntity &line, bool kitchen) {
    column->addWidget(new PrinterTextView(line.productName.value_or(QString()), 5, kitchen ? 17 : 15,
                                          kitchen ? 900 : 700, Qt::AlignRight));
    column->addWidget(space(5));
    if (!line.specs.empty()) {
        // The set spans every specification group of the line and compares names alone. If "Big"
        // occurs in two groups with prices 1 and 2, one row is printed, with the price 1. Absent
        // names count as the empty name, so just the first of them gets a row.
        QSet<QString> seen;
        for (const OfflineSpecificationEntity &spec : line.specs) {
            for (const OfflineSpecificationDetailEntity &detail : spec.details) {
                const QString name = detail.name.value_or(QString());
                if (seen.contains(name))
                    continue;
                seen.insert(name);
                const qreal size = kitchen ? 14 : 12;
                const int weight = kitchen ? 900 : 700;
                column->addWidget(
                    threeCells({new PrinterTextView(name, 5, size, weight, Qt::AlignCenter),
                                new PrinterTextView(toText(detail.price), 5, size, weight, Qt::AlignCenter),
                                new PrinterTextView(QString::number(line.quantity), 5, size, weight, Qt::AlignCenter)},
                               true));
            }
        }
        column->addWidget(space(5));
    }
    const int weight = kitchen ? 900 : 700;
    // The amount is multiplied from the unit price before any formatting: 3.333 times 3 hands
    // 9.999 to the formatter, not three times the text shown in the middle cell.
    const double unit = line.unitPrice.toDouble();
    column->addWidget(threeCells(
        {new PrinterTextView(QString::number(line.quantity), 2, 17, weight, Qt::AlignCenter),
         new PrinterTextView(NumberTexts::twoDecimals(unit), 3, 18, weight, Qt::AlignCenter),
         new PrinterTextView(NumberTexts::twoDecimals(unit * line.quantity), 3, 18, weight, Qt::AlignCenter)},
        false));
    column->addWidget(dottedDivider());
}

// Gives `block` its white paper and the column that the caller fills. The layout belongs to the
// block, and a widget takes only one layout, so call this once per block.
QVBoxLayout *receiptColumn(QWidget *block) {
    block->setAutoFillBackground(true);
    QPalette p = block->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    block->setPalette(p);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);
    return column;
}

} // namespace

QWidget *space(int height) {
    auto *w = new QWidget;
    w->setFixedHeight(height);
    return w;
}

std::optional<QString> textOf(const std::optional<AnyValue> &v) {
    // A JSON null inside a present value is treated like a missing one, so the receipt shows
    // "Unknown" for both. The string test has to come before get<std::string>(), which throws for
    // other JSON types.
    if (!v || v->json().is_null())
        return std::nullopt;
    if (v->json().is_string())
        return QString::fromStdString(v->json().get<std::string>());
    return v->toText();
}

PrinterTextView::PrinterTextView(const std::optional<QString> &text, int maxLines, qreal fontSize, int fontWeight,
                                 Qt::Alignment textAlign, QWidget *parent)
    : QLabel(parent), m_maxLines(std::max(1, maxLines)) {
    const QFont face = receiptFont(fontSize, fontWeight);
    setFont(face);
    // Only an absent text becomes "Unknown"; an empty one stays empty and still takes the height
    // of one line.
    setText(text.value_or(QStringLiteral("Unknown")));
    setWordWrap(m_maxLines > 1);
    // Vertical centring is added to whatever the caller passes, so callers choose the horizontal
    // side only.
    setAlignment(textAlign | Qt::AlignVCenter);
    // Black print on no background of its own; a palette rather than a
    // style sheet, which would make every receipt line slow to lay out.
    static const QPalette black = [] {
        QPalette p;
        p.setColor(QPalette::WindowText, Qt::black);
        p.setColor(QPalette::Text, Qt::black);
        return p;
    }();
    setPalette(black);
    setAutoFillBackground(false);
    setContentsMargins(0, 6, 0, 0);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The face's line spacing, measured once per face.
    static QHash<QString, qreal> lineSpacings;
    const QString faceKey = face.key();
    auto spacing = lineSpacings.constFind(faceKey);
    if (spacing == lineSpacings.constEnd())
        spacing = lineSpacings.insert(faceKey, QFontMetricsF(face).lineSpacing());
    m_lineSpacing = *spacing;
}

const PrinterTextView::Measures &PrinterTextView::measures() const {
    // A new text is noticed by comparing it here, a new font through changeEvent, which clears
    // `valid`. Both checks are needed, because the widths depend on the two together.
    if (!m_measures.valid || m_measures.text != text()) {
        const QFontMetricsF metrics(font());
        m_measures.text = text();
        m_measures.fontKey = font().key();
        m_measures.natural = metrics.horizontalAdvance(m_measures.text);
        m_measures.averageChar = metrics.averageCharWidth();
        m_measures.valid = true;
    }
    return m_measures;
}

void PrinterTextView::changeEvent(QEvent *event) {
    // The flag is cleared before the base class reacts, so a size asked for during its handling is
    // already measured in the new font.
    if (event->type() == QEvent::FontChange)
        m_measures.valid = false;
    QLabel::changeEvent(event);
}

namespace {

// Breaking text into lines is most of the cost of laying out a receipt, and
// receipts show the same texts in the same fonts sale after sale (the fixed
// labels, option names, prices, the menu's dishes): the lines are kept,
// keyed by everything they depend on.
struct LineCache {
    QHash<QString, QStringList> lines;
    QHash<QString, bool> elided;
};

LineCache &lineCache() {
    static LineCache cache;
    // Both maps are emptied together, so that each kept text still has its `elided` flag. This
    // happens only on entry, before the caller looks anything up; a caller must not hold an
    // iterator across another call.
    if (cache.lines.size() >= 4000) {
        cache.lines.clear();
        cache.elided.clear();
    }
    return cache;
}

// The lines of `text` at `width` in `font`: at most `maxLines`, the last one
// carrying the rest of the text cut with an ellipsis.
QStringList breakLines(const QString &text, const QFont &font, qreal width, int maxLines, bool *elided) {
    *elided = false;
    QStringList out;
    // An empty text yields one empty line rather than none, so the lines shown match the one-line
    // height that textHeight gives at least.
    if (text.isEmpty())
        return {QString()};
    const QFontMetricsF metrics(font);
    // With a single line allowed nothing is wrapped: the text is either whole or cut with an
    // ellipsis.
    if (maxLines == 1) {
        const QString one =
            metrics.horizontalAdvance(text) <= width ? text : metrics.elidedText(text, Qt::ElideRight, width);
        *elided = one != text;
        return {one};
    }
    QTextLayout layout(text, font);
    QTextOption option;
    // Breaks fall between words where possible; a word wider than the whole line is split inside,
    // so it does not run past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width has to be set before the line's length is read, as it decides how much text
        // the line takes.
        line.setLineWidth(width);
        // With maxLines at 3, two lines are wrapped normally and the third takes everything from
        // its start to the end of the text. Were it wrapped too, the remainder would vanish
        // without an ellipsis.
        if (out.size() == maxLines - 1) {
            // The last line allowed: whatever is left, on one line.
            const QString rest = text.mid(line.textStart()).trimmed();
            const QString shown =
                metrics.horizontalAdvance(rest) <= width ? rest : metrics.elidedText(rest, Qt::ElideRight, width);
            *elided = shown != rest;
            out << shown;
            break;
        }
        // The space at a break is trimmed off, since it would push centred and right-aligned lines
        // out of place.
        out << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return out;
}

} // namespace

// Sizing and painting both get their lines here, so the height a layout reserves fits the lines
// that are drawn.
PrinterTextView::Laid PrinterTextView::laidOut(int textWidth) const {
    QString key;
    key.reserve(text().size() + 64);
    // The two numbers come first, each closed by a comma, and the text comes last, after a line
    // break. The text may hold any character, so nothing that follows it could be told apart from
    // it.
    key += QString::number(textWidth);
    key += QLatin1Char(',');
    key += QString::number(m_maxLines);
    key += QLatin1Char(',');
    const Measures &measured = measures();
    key += measured.fontKey;
    key += QLatin1Char('\n');
    key += measured.text;
    LineCache &cache = lineCache();
    auto it = cache.lines.constFind(key);
    if (it == cache.lines.constEnd()) {
        bool elided = false;
        // Margins can leave a width of zero or less in a very narrow widget; breaking then works
        // with 1 unit.
        it = cache.lines.insert(key, breakLines(text(), font(), qMax(1, textWidth), m_maxLines, &elided));
        cache.elided.insert(key, elided);
    }
    // The lines are returned by value, so they outlive a later emptying of the cache.
    return Laid{*it, cache.elided.value(key)};
}

int PrinterTextView::textHeight(int lines) const {
    // Rounded up once for the whole block, not per line: at a spacing of 17.25, two lines take
    // 34.5 and get 35, so the last one is not clipped.
    return qCeil(m_lineSpacing * std::max(1, lines));
}

QStringList PrinterTextView::shownLines(int width) const {
    const QMargins m = contentsMargins();
    return laidOut(width - m.left() - m.right()).lines;
}

bool PrinterTextView::isElided() const {
    const QRect r = contentsRect();
    return laidOut(r.width()).elided;
}

int PrinterTextView::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    // The 6 units of top margin are added to the text: two lines at a spacing of 17.25 ask for 6 +
    // 35 = 41.
    return m.top() + m.bottom() + textHeight(int(laidOut(width - m.left() - m.right()).lines.size()));
}

QSize PrinterTextView::sizeHint() const {
    // As wide as the text on one line (within reason), as tall as its lines
    // there.
    const QMargins m = contentsMargins();
    // The extra unit keeps a text from wrapping at its own preferred width because of rounding.
    const int natural = qCeil(measures().natural) + 1;
    // A text 650 units long asks for 400 and the height of its wrapped lines; without the limit
    // one long name would ask for a very wide receipt.
    const int width = std::min(natural, 400) + m.left() + m.right();
    return {width, heightForWidth(width)};
}

QSize PrinterTextView::minimumSizeHint() const {
    // Narrower than its text only as far as a few letters: wrapped (or cut)
    // lines take the rest.
    const QMargins m = contentsMargins();
    const Measures &measured = measures();
    const int natural = qCeil(measured.natural) + 1;
    // With an average letter of 7.2 units a long text may shrink to 22, while a short one such as
    // "2" asks for no more than its own width.
    const int least = std::min(natural, qCeil(measured.averageChar * 3));
    return {least + m.left() + m.right(), m.top() + m.bottom() + textHeight(1)};
}

// The lines are drawn here instead of by QLabel, whose own line breaking could differ from the one
// the height was worked out with.
void PrinterTextView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QRect area = contentsRect();
    const QStringList lines = laidOut(area.width()).lines;
    const int total = textHeight(int(lines.size()));
    // In a right-to-left widget this swaps left and right, so AlignRight means the end side of the
    // text direction.
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    int top = area.top();
    // The space left over is split evenly: 60 units of room for 35 of text start 12 units down. A
    // row whose neighbour is taller thus keeps its text in the middle.
    if (align & Qt::AlignVCenter)
        top += (area.height() - total) / 2;
    else if (align & Qt::AlignBottom)
        top += area.height() - total;
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setLayoutDirection(layoutDirection());
    // The sides were already swapped above; AlignAbsolute stops drawText from swapping them again
    // under the same layout direction.
    const int horizontal = int(align & Qt::AlignHorizontal_Mask) | int(Qt::AlignAbsolute);
    for (int i = 0; i < lines.size(); ++i) {
        // Each top is computed from the line's index: at a spacing of 17.25 the lines start at 0,
        // 17, 35 and 52. Adding up rounded steps would let the error grow line by line.
        const QRect lineRect(area.left(), top + qRound(i * m_lineSpacing), area.width(), qCeil(m_lineSpacing));
        painter.drawText(lineRect, horizontal | Qt::AlignVCenter | Qt::TextSingleLine, lines[i]);
    }
}

QWidget *printerTextRow(const QString &title, const QString &value) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    // The stretches on both sides take the spare width, which holds title and value together in
    // the middle of the receipt.
    layout->addStretch(1);
    layout->addWidget(new PrinterTextView(title, 1, 15, 900, Qt::AlignRight));
    layout->addWidget(new PrinterTextView(value, 3, 15, 900, Qt::AlignLeft));
    layout->addStretch(1);
    return row;
}

QWidget *printerRow(const QString &title, const QString &value, qreal valueFontSize) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(5);
    layout->addWidget(new PrinterTextView(title, 2, 15, 900, Qt::AlignCenter), 1);
    layout->addWidget(new PrinterTextView(value, 3, valueFontSize, 900, Qt::AlignRight), 1);
    return row;
}

namespace {
class Rule : public QWidget {
public:
    explicit Rule(bool dashed) : m_dashed(dashed) { setFixedHeight(dashed ? 2 : 4); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        if (m_dashed) {
            // One dash every 10 units, the last cut at the edge: at a width of 23 they start at 0,
            // 10 and 20, and the third is 3 long.
            for (int x = 0; x < width(); x += 10)
                p.fillRect(QRect(x, 0, qMin(4, width() - x), 2), Qt::black);
        } else {
            // The rule runs from 1.75 to 2.25, across a pixel boundary at one pixel per unit.
            // Antialiasing draws it as a pale line over two rows in place of snapping it to whole
            // pixels.
            p.setRenderHint(QPainter::Antialiasing);
            p.fillRect(QRectF(0, 1.75, width(), 0.5), Qt::black);
        }
    }

private:
    bool m_dashed;
};
} // namespace

QWidget *dottedDivider() {
    return new Rule(true);
}

QWidget *printerDivider() {
    return new Rule(false);
}

QrCodeGenerator::QrCodeGenerator(QString data, int size, QColor backgroundColor, QWidget *parent)
    : QWidget(parent), m_data(std::move(data)), m_background(std::move(backgroundColor)) {
    setObjectName(QStringLiteral("receiptQr"));
    setFixedSize(size, size);
}

namespace {

// The QR of `data` drawn `size` units square at `ratio` device pixels per
// unit, over `background`.
QImage drawQr(const QString &data, QSize size, qreal ratio, const QColor &background) {
    using qrcodegen::QrCode;
    // The image is allocated in device pixels, 300 square for 150 units at a ratio of 2. Setting
    // the ratio before the painter opens lets all the drawing below stay in units.
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, and the background may be transparent, so it has to be
    // cleared first.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(QRect(QPoint(0, 0), size), background);
    const QByteArray utf8 = data.toUtf8();
    const auto segments = qrcodegen::QrSegment::makeSegments(utf8.constData());
    // The fixed level L and boostEcl off keep the correction level from being raised when there is
    // room to spare. Content too long for the largest version makes the library throw
    // data_too_long.
    const QrCode qr = QrCode::encodeSegments(segments, QrCode::Ecc::LOW, QrCode::MIN_VERSION, QrCode::MAX_VERSION, -1,
                                             /*boostEcl=*/false);
    const int quiet = 10;
    const double side = double(qMin(size.width(), size.height()) - 2 * quiet);
    // For 150 units, 130 are left for the modules. With 29 modules a side the edges fall at 10,
    // 14, 19 and so on up to 140, so modules are 4 or 5 units wide but always meet.
    const int n = qr.getSize();
    // Module edges rounded to whole units: neighbours meet without gaps.
    auto edge = [&](int i) { return quiet + int(std::lround(side * i / n)); };
    // QRect built from two points includes both of them, hence the 1 taken from the next edge:
    // neighbouring modules touch without overlapping.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (qr.getModule(x, y))
                p.fillRect(QRect(QPoint(edge(x), edge(y)), QPoint(edge(x + 1) - 1, edge(y + 1) - 1)), Qt::black);
    return image;
}

// The QR pictures drawn last: a receipt is drawn again on every paint and
// capture, and encoding (all eight masks are tried) is most of the cost.
const QImage &cachedQr(const QString &data, QSize size, qreal ratio, const QColor &background) {
    struct Drawn {
        QString data;
        QSize size;
        qreal ratio;
        QRgb background;
        QImage image;
    };
    // Newest first, at most 8. A hit does not move its entry, so the picture drawn longest ago is
    // dropped even if it was just used. The reference returned holds only until later calls push
    // that entry out.
    static std::deque<Drawn> drawn;
    const QRgb key = background.rgba();
    // The ratio and background are part of the match, so a picture made for a dense screen is not
    // reused at another density.
    for (const Drawn &d : drawn)
        if (d.size == size && qFuzzyCompare(d.ratio, ratio) && d.background == key && d.data == data)
            return d.image;
    if (drawn.size() >= 8)
        drawn.pop_back();
    drawn.push_front({data, size, ratio, key, drawQr(data, size, ratio, background)});
    return drawn.front().image;
}

} // namespace

void QrCodeGenerator::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.drawImage(QPoint(0, 0), cachedQr(m_data, size(), p.device()->devicePixelRatio(), m_background));
}

QWidget *companyLogo() {
    return new CompanyLogo(CompanyLogo::terminalAddress(), AppImages::logoWithout);
}

QString receiptDateLine() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QImage ReceiptPicture::capture(QWidget &area) {
    // An area that has not been given a size yet yields a null image, which callers can test with
    // isNull().
    if (area.width() <= 0 || area.height() <= 0)
        return {};
    QImage shot(area.size(), QImage::Format_Grayscale8);
    shot.setDevicePixelRatio(1.0);
    // The fresh image is undefined until filled; white is the paper wherever the area paints
    // nothing.
    shot.fill(Qt::white);
    area.render(&shot);
    return shot;
}

void ReceiptPicture::set(QImage image) {
    m_image = std::move(image);
    // Dropping the old bytes here is what makes png() encode the new picture; otherwise it would
    // go on returning the previous one.
    m_png.clear();
}

const QByteArray &ReceiptPicture::png() const {
    // Empty bytes mean "not encoded yet". A failed save leaves them empty as well, so the next
    // call tries again. The reference returned shows whatever set() does to the bytes later.
    if (m_png.isEmpty() && !m_image.isNull()) {
        QBuffer buffer(&m_png);
        buffer.open(QIODevice::WriteOnly);
        if (!m_image.save(&buffer, "PNG"))
            m_png.clear();
    }
    return m_png;
}

QHBoxLayout *centredRow(QWidget *block) {
    // The row has no parent yet; the caller must add it to a layout, which then takes it over
    // along with `block`.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(block);
    row->addStretch(1);
    return row;
}

int receiptWidth(int windowWidth) {
    // The fraction is cut off, not rounded: a window of 1280 gives 358.4 and so 358.
    return AppVars::isMobile ? windowWidth : int(windowWidth * 0.28);
}

int receiptWidthOnPage(const QWidget &page) {
    // A page not laid out yet has no width, so 360 stands in for it. With a scroll bar of 16, a
    // phone page of 360 gives 344, while a 1280 tablet page keeps its 358, since the bar fits
    // beside it.
    const int window = page.width() > 0 ? page.width() : 360;
    return std::min(receiptWidth(window), window - page.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

InvoiceOfflineWidget::InvoiceOfflineWidget(OfflineInvoiceEntity invoice, std::optional<PosData> posData,
                                           QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("invoiceOfflineWidget"));
    QVBoxLayout *column = receiptColumn(this);
    const auto &L = invoice.products;
    const double p = invoice.discountPercentage;
    using Ops = OfflineInvoiceOperations;

    column->addWidget(dottedDivider());
    column->addWidget(space(5));
    column->addWidget(new PrinterTextView(QStringLiteral("فاتورة ضريبية مبسطة"), 2, 13, 700, Qt::AlignRight));
    column->addWidget(new PrinterTextView(QStringLiteral("Simplified Tax Invoice"), 2, 13, 700, Qt::AlignRight));
    column->addWidget(space(5));
    column->addWidget(dottedDivider());
    column->addWidget(space(5));
    // An absent value can be passed on as it is here, because PrinterTextView turns it into
    // "Unknown". The tax number and phone below need their own value_or, as printerTextRow takes a
    // plain QString.
    column->addWidget(new PrinterTextView(header(posData, [](const PosData &d) { return d.companyName; }), 2, 13, 700,
                                          Qt::AlignRight));
    column->addWidget(new PrinterTextView(header(posData, [](const PosData &d) { return textOf(d.address); }), 2, 13,
                                          800, Qt::AlignRight));
    column->addWidget(printerTextRow(QStringLiteral("الرقم الضريبى / "), header(posData, [](const PosData &d) {
                                                                             return d.taxNumber;
                                                                         }).value_or(QStringLiteral("Unknown"))));
    column->addWidget(printerTextRow(QStringLiteral("الجوال : "), header(posData, [](const PosData &d) {
                                                                      return d.phone;
                                                                  }).value_or(QStringLiteral("Unknown"))));
    column->addWidget(space(5));
    column->addWidget(dottedDivider());
    column->addWidget(printerRow(QStringLiteral("تاريخ الفاتورة"), receiptDateLine(), 16));
    column->addWidget(printerDivider());
    // A source without salesPeremtion answers with no value, so header goes on to the other one
    // before "Unknown" is used. The two languages are looked up separately and may come from
    // different sources.
    const auto qty = [&](bool english) {
        return header(posData,
                      [english](const PosData &d) -> std::optional<QString> {
                          if (!d.salesPeremtion)
                              return std::nullopt;
                          return english ? d.salesPeremtion->qTYEng : d.salesPeremtion->qTYArb;
                      })
            .value_or(QStringLiteral("Unknown"));
    };
    column->addWidget(
        printerRow(qty(true) + QStringLiteral(" \n ") + qty(false), QStringLiteral("Price \n السعر"), 16));
    column->addWidget(printerDivider());
    for (const OfflineInvoiceProductEntity &line : L)
        addLine(column, line, false);
    column->addWidget(space(10));
    // The array order is the printed order. All six figures come from the same product list, and
    // those that depend on the discount get the same percentage, so they must be changed together.
    // Some go through plain and others through twoDecimals.
    const std::pair<const char *, QString> totals[] = {
        {"اجمالى الكميات", NumberTexts::plain(Ops::getTotalQuantity(L))},
        {"المجموع", NumberTexts::plain(Ops::getTotalAmount(L))},
        {"الخصم", NumberTexts::twoDecimals(Ops::getTotalDiscount(L, p))},
        {"السعر بعد الخصم", NumberTexts::plain(Ops::getTotalAfterDiscount(L, p))},
        {"ضريبة القيمة المضافة", NumberTexts::twoDecimals(Ops::totalTax(L, p))},
        {"الصافى", NumberTexts::twoDecimals(Ops::getGrandTotal(L, p))},
    };
    for (const auto &[label, value] : totals) {
        QWidget *row = printerRow(QString::fromUtf8(label), value, 18);
        // All six rows share one object name, so a search by name finds them as a group in printed
        // order.
        row->setObjectName(QStringLiteral("receiptTotal"));
        column->addWidget(row);
        column->addWidget(printerDivider());
    }
    column->addWidget(printerRow(QStringLiteral("طريقة الدفع"), invoice.paymentMethod, 16));
    column->addWidget(space(20));
    // The code is built from the whole invoice, not from the texts above. The pointer is kept for
    // qrContent(); adding the widget to the column makes it a child of this receipt, which deletes
    // it.
    m_qr = new QrCodeGenerator(Ops::qrCodeContent(invoice), 150);
    column->addWidget(m_qr, 0, Qt::AlignHCenter);
}

QString InvoiceOfflineWidget::qrContent() const {
    return m_qr->data();
}

// Shares addLine with the customer receipt, so each product also shows its unit price and amount,
// in the bigger type. Of the totals only the quantity is printed, and there is no header or QR
// code.
KitchenInvoiceWidget::KitchenInvoiceWidget(OfflineInvoiceEntity invoice, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("kitchenInvoiceWidget"));
    QVBoxLayout *column = receiptColumn(this);
    column->addWidget(dottedDivider());
    column->addWidget(space(20));
    column->addWidget(companyLogo(), 0, Qt::AlignHCenter);
    column->addWidget(space(5));
    column->addWidget(printerRow(QStringLiteral("تاريخ الفاتورة"), receiptDateLine(), 16));
    column->addWidget(printerDivider());
    for (const OfflineInvoiceProductEntity &line : invoice.products)
        addLine(column, line, true);
    column->addWidget(space(10));
    column->addWidget(printerRow(QStringLiteral("اجمالى الكميات"),
                                 NumberTexts::plain(OfflineInvoiceOperations::getTotalQuantity(invoice.products)), 18));
}

} // namespace tolvi
