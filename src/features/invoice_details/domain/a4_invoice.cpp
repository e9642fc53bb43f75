// SPDX-License-Identifier: Apache-2.0
#include "features/invoice_details/domain/a4_invoice.h"

#include "core/helpers/currency_format.h"
#include "core/utils/asset_files.h"
#include "core/utils/date_format.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <qrcodegen.hpp>

#include <functional>
#include <vector>

namespace tolvi::A4Invoice {

namespace {

// Lays out an invoice as one column of blocks and paints it on a single A4 page. prepare comes
// first: it turns away an invoice with missing figures or an unreadable logo, and otherwise yields
// the Page that paint and pdf take. Blocks are measured as they are added to a Column and drawn
// only afterwards, when the total height is known and the column can be shrunk to fit. Coordinates
// are in points, counted from the top left corner of the content.
constexpr double kPageWidth = 595.28;
constexpr double kPageHeight = 841.89;
constexpr double kContentWidth = kPageWidth - 2 * pageMargin;
constexpr double kContentHeight = kPageHeight - 2 * pageMargin;
constexpr double kLogoHeight = 80.0;
constexpr double kQrSide = 160.0;
// Widths of the line table's columns (quantity, description, rate,
// subtotal) as parts of the content width.
constexpr double kColumns[4] = {0.14, 0.42, 0.22, 0.22};

// The face of the document, loaded once from the bundled file; the same face
// (DejaVu Sans) the program registers at start-up when that file is not found.
QString family() {
    // Set up on the first call and kept from then on, so a QGuiApplication must exist by that
    // time.
    static const QString name = [] {
        const int id = QFontDatabase::addApplicationFont(assetFile(QStringLiteral("assets/fonts/Arial.ttf")));
        // A font that failed to load has the id -1, for which the list is empty; the fallback name
        // then applies.
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("DejaVu Sans") : families.first();
    }();
    return name;
}

// Sizes are in the painter's unit (one point), whatever the device's
// resolution: the print service scales a high-resolution printer's painter
// to points.
QFont font(int size, bool bold) {
    QFont f(family());
    f.setPixelSize(size);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

struct Text {
    QString text;
    QFont font;
};

// One block of the column: its height, and how it draws at the top `y`.
struct Block {
    double height = 0;
    // Empty for a gap, which only takes up height. It runs long after the block was added, so it
    // must own copies of all it draws.
    std::function<void(QPainter &, double y)> draw;
};

// Collects the blocks in page order: each call appends one below the last. Heights are fixed on
// adding, using the metrics of the given device, so that device must be the one drawn on later and
// must still exist while blocks are added.
class Column {
public:
    explicit Column(QPaintDevice *device) : m_device(device) {}

    void gap(double height) { m_blocks.push_back({height, {}}); }

    void divider() {
        // The line runs through the middle of a block 4 points high.
        m_blocks.push_back({4.0, [](QPainter &p, double y) {
                                p.setPen(QPen(Qt::black, 0.5));
                                p.drawLine(QPointF(0, y + 2.0), QPointF(kContentWidth, y + 2.0));
                            }});
    }

    // A wrapped text across the width.
    void text(const Text &t, Qt::Alignment align) {
        // The same flags measure and draw the text, so it wraps at the same places and fills the
        // height reserved for it.
        const int flags = int(align) | Qt::AlignTop | Qt::TextWordWrap;
        const double h = textHeight(t, kContentWidth, flags);
        m_blocks.push_back({h, [t, flags](QPainter &p, double y) {
                                p.setFont(t.font);
                                p.setPen(Qt::black);
                                p.drawText(QRectF(0, y, kContentWidth, 1e5), flags, t.text);
                            }});
    }

    // Texts one after the other on one line, `spacing` apart; the last one
    // is cut with an ellipsis when the line is too long.
    void runs(std::vector<Text> parts, double spacing, Qt::Alignment align) {
        double total = 0;
        double ascent = 0;
        double height = 0;
        for (size_t i = 0; i < parts.size(); ++i) {
            const QFontMetricsF m(parts[i].font, m_device);
            // Only the last part is cut, to the width the earlier parts and their spacing have
            // left. If they fill the line already, that width is 0 and not negative.
            if (i + 1 == parts.size() && total + m.horizontalAdvance(parts[i].text) > kContentWidth)
                parts[i].text = m.elidedText(parts[i].text, Qt::ElideRight, std::max(0.0, kContentWidth - total));
            // No spacing is counted after the last part, or a centred line would sit too far left.
            total += m.horizontalAdvance(parts[i].text) + (i + 1 < parts.size() ? spacing : 0);
            // The largest ascent gives all the parts one common baseline, even when their fonts
            // differ in size.
            ascent = std::max(ascent, m.ascent());
            height = std::max(height, m.height());
        }
        // Only centring is handled; any other alignment starts at the left edge.
        double x = align & Qt::AlignHCenter ? (kContentWidth - total) / 2 : 0;
        std::vector<double> xs;
        for (const Text &part : parts) {
            xs.push_back(x);
            x += QFontMetricsF(part.font, m_device).horizontalAdvance(part.text) + spacing;
        }
        m_blocks.push_back({height, [parts, xs, ascent](QPainter &p, double y) {
                                p.setPen(Qt::black);
                                for (size_t i = 0; i < parts.size(); ++i) {
                                    p.setFont(parts[i].font);
                                    p.drawText(QPointF(xs[i], y + ascent), parts[i].text);
                                }
                            }});
    }

    // A label at the start and a value at the end of one row.
    void startEnd(const Text &label, const Text &value) {
        // The label gets its natural width plus 1 point against wrapping by rounding, but at most
        // 60% of the row. The value has the rest less a gutter of 10: a label 100 wide leaves it
        // the content width less 111.
        const double labelWidth =
            std::min(kContentWidth * 0.6, QFontMetricsF(label.font, m_device).horizontalAdvance(label.text) + 1.0);
        const double valueWidth = kContentWidth - labelWidth - 10.0;
        const int labelFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        const int valueFlags = Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap;
        // Either text may wrap; the taller one sets the height of the row.
        const double h = std::max(textHeight(label, labelWidth, labelFlags), textHeight(value, valueWidth, valueFlags));
        m_blocks.push_back({h, [=](QPainter &p, double y) {
                                p.setPen(Qt::black);
                                p.setFont(label.font);
                                p.drawText(QRectF(0, y, labelWidth, h), labelFlags, label.text);
                                p.setFont(value.font);
                                p.drawText(QRectF(kContentWidth - valueWidth, y, valueWidth, h), valueFlags,
                                           value.text);
                            }});
    }

    // One row of the line table: four centred cells.
    void tableRow(const std::array<Text, 4> &cells) {
        const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
        // The row is as high as its tallest cell. Cells are measured 4 points narrower than their
        // column, matching the 2 points left free on each side when they are drawn.
        double h = 0;
        for (int i = 0; i < 4; ++i)
            h = std::max(h, textHeight(cells[size_t(i)], kContentWidth * kColumns[i] - 4.0, flags));
        m_blocks.push_back({h, [cells, h](QPainter &p, double y) {
                                p.setPen(Qt::black);
                                double x = 0;
                                for (int i = 0; i < 4; ++i) {
                                    // The column parts add up to 1, so the fourth cell ends at the
                                    // right edge of the content.
                                    const double w = kContentWidth * kColumns[i];
                                    p.setFont(cells[size_t(i)].font);
                                    p.drawText(QRectF(x + 2.0, y, w - 4.0, h), flags, cells[size_t(i)].text);
                                    x += w;
                                }
                            }});
    }

    void image(const QImage &picture) {
        // Fits the picture into the content width by 80 points and keeps its proportions. Where
        // the width allows, 400 by 200 becomes 160 by 80; a picture smaller than the frame is
        // enlarged the same way.
        const QSizeF fitted = QSizeF(picture.size()).scaled(QSizeF(kContentWidth, kLogoHeight), Qt::KeepAspectRatio);
        m_blocks.push_back({fitted.height(), [picture, fitted](QPainter &p, double y) {
                                // Keeps the PDF writer from storing the logo as a lossy JPEG,
                                // which would blur its edges.
                                p.setRenderHint(QPainter::LosslessImageRendering);
                                p.setRenderHint(QPainter::SmoothPixmapTransform);
                                p.drawImage(QRectF(QPointF((kContentWidth - fitted.width()) / 2, y), fitted), picture);
                            }});
    }

    void qr(const QString &data) {
        using qrcodegen::QrCode;
        const QByteArray utf8 = data.toUtf8();
        // The library takes the smallest version that holds the text, and -1 lets it choose the
        // mask. With boostEcl off the level stays LOW even where a higher one would fit. Text too
        // long for the largest version makes it throw.
        const QrCode code = QrCode::encodeSegments(qrcodegen::QrSegment::makeSegments(utf8.constData()),
                                                   QrCode::Ecc::LOW, QrCode::MIN_VERSION, QrCode::MAX_VERSION, -1,
                                                   /*boostEcl=*/false);
        // One path of the dark runs of every row, filled at once: neighbouring
        // modules meet without seams.
        const int n = code.getSize();
        // The code always fills kQrSide, so more data means smaller modules: 21 to a side are
        // about 7.6 points each.
        const double module = kQrSide / n;
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        for (int row = 0; row < n; ++row) {
            // The loop has no step of its own: col moves by one over a light module, or to the end
            // of a dark run.
            for (int col = 0; col < n;) {
                if (!code.getModule(col, row)) {
                    ++col;
                    continue;
                }
                int end = col;
                while (end < n && code.getModule(end, row))
                    ++end;
                // end is the first column past the run. Dark modules 3, 4 and 5 give col = 3 and
                // end = 6, hence one rectangle three modules wide.
                path.addRect(QRectF(col * module, row * module, (end - col) * module, module));
                col = end;
            }
        }
        m_blocks.push_back({kQrSide, [path](QPainter &p, double y) {
                                // Saved and restored because the shift and the brush would
                                // otherwise carry over to the blocks that follow.
                                p.save();
                                p.translate((kContentWidth - kQrSide) / 2, y);
                                p.setPen(Qt::NoPen);
                                p.setBrush(Qt::black);
                                p.drawPath(path);
                                p.restore();
                            }});
    }

    double height() const {
        double h = 0;
        for (const Block &b : m_blocks)
            h += b.height;
        return h;
    }

    void draw(QPainter &p) const {
        double y = 0;
        for (const Block &b : m_blocks) {
            // A gap has nothing to draw, and calling an empty std::function would throw.
            if (b.draw)
                b.draw(p, y);
            y += b.height;
        }
    }

private:
    double textHeight(const Text &t, double width, int flags) const {
        const QFontMetricsF m(t.font, m_device);
        // An empty text still takes one line, so a missing value does not collapse its row.
        if (t.text.isEmpty())
            return m.height();
        return std::max(m.height(), m.boundingRect(QRectF(0, 0, width, 1e5), flags, t.text).height());
    }

    QPaintDevice *m_device;
    std::vector<Block> m_blocks;
};

QString amount(double value, Language language) {
    // The language chooses only the name of the currency; the locale handed on is the current one,
    // whatever the language of the page.
    const QString name = language == Language::English ? QStringLiteral("SAR") : QStringLiteral("ريال سعودي");
    return shortCurrencyFormat(name, currentFormattingLocale(), value);
}

QString orEmpty(const std::optional<QString> &s) {
    return s.value_or(QString());
}

QString numberText(const std::optional<Number> &n) {
    return n ? n->toText() : QString();
}

// The line table and the totals.
void orderDetailsContainer(Column &c, const std::vector<OrderDetailsVmEntity> &lines, double subTotal, double discount,
                           double tax, double grandTotal, Language language) {
    const bool en = language == Language::English;
    const auto label = [en](const char *english, const char *arabic) {
        return QString::fromUtf8(en ? english : arabic);
    };
    c.tableRow({Text{label("QTY", "الكمية"), font(14, true)}, Text{label("DESCRIPTION", "الوصف"), font(14, true)},
                Text{label("RATE", "السعر"), font(14, true)},
                Text{label("SUBTOTAL", "الإجمالي الفرعي"), font(14, true)}});
    c.gap(5);
    c.divider();
    c.gap(5);
    Number quantity;
    for (const OrderDetailsVmEntity &line : lines) {
        // A product name may be missing and then stays blank; it is not among the values an
        // invoice must have.
        c.tableRow({Text{numberText(line.quantity), font(13, false)}, Text{orEmpty(line.productName), font(13, false)},
                    Text{amount(line.productPrice->toDouble(), language), font(13, false)},
                    Text{amount(*line.subTotalProduct, language), font(13, false)}});
        // Adds up units and not lines, and stays in Number, so the total is written by the same
        // toText as the quantities above it.
        quantity = quantity + *line.quantity;
    }
    c.gap(5);
    c.divider();
    c.gap(5);
    const std::pair<QString, QString> totals[] = {
        {label("Quantity", "الكمية"), quantity.toText()},
        {label("Subtotal", "الإجمالي الفرعي"), amount(subTotal, language)},
        {label("Discount", "الخصم"), amount(discount, language)},
        {label("VAT", "الضريبة"), amount(tax, language)},
    };
    for (size_t i = 0; i < std::size(totals); ++i) {
        if (i > 0)
            c.gap(5);
        c.startEnd(Text{totals[i].first, font(14, true)}, Text{totals[i].second, font(14, false)});
    }
    c.gap(5);
    c.divider();
    c.gap(5);
    c.startEnd(Text{label("GRAND TOTAL", "الإجمالي الكلي"), font(16, true)},
               Text{amount(grandTotal, language), font(14, false)});
}

// The page's column, top to bottom.
void invoicePDF(Column &c, const Page &page) {
    const InvoiceDetailsEntity &d = page.details;
    if (!page.logo.isNull())
        c.image(page.logo);
    c.gap(10);
    c.text(Text{orEmpty(d.companyName), font(14, true)}, Qt::AlignHCenter);
    c.gap(5);
    // Without an address its line is left out but both gaps stay, which puts 10 points between the
    // name and the phone.
    if (d.companyAdress)
        c.text(Text{*d.companyAdress, font(14, false)}, Qt::AlignHCenter);
    c.gap(5);
    c.runs({Text{QStringLiteral("Phone:"), font(14, true)}, Text{orEmpty(d.companyPhone), font(14, false)}}, 5,
           Qt::AlignLeft);
    c.gap(5);
    c.runs({Text{QStringLiteral("VAT No:"), font(14, true)}, Text{orEmpty(d.companyTaxNymber), font(14, false)}}, 5,
           Qt::AlignLeft);
    c.gap(10);
    c.divider();
    c.gap(10);
    c.runs({Text{QStringLiteral("Invoice No"), font(14, true)}, Text{orEmpty(d.orderNumber), font(14, false)}}, 5,
           Qt::AlignLeft);
    c.gap(5);
    // A missing date gives an empty run, which still takes the height of a line.
    c.runs({Text{d.orderDate ? DateExtensions::stringFormat(d.orderDate->toQDateTime(), DateFormatType::shortDateTime,
                                                            /*use24HoursFormat=*/true)
                             : QString(),
                 font(14, false)}},
           0, Qt::AlignLeft);
    c.gap(10);
    c.divider();
    c.gap(10);
    // The grand total is computed here as net plus tax: 100 and 15 print as 115.
    orderDetailsContainer(c, *d.orderDetailsVm, *d.subTotal, d.dicountAmount->toDouble(), *d.totalTax,
                          *d.totalNet + *d.totalTax, page.language);
    c.gap(10);
    c.divider();
    c.gap(10);
    // Only the first payment is printed. With none, a default record stands in, so the rows below
    // need no test for an empty list.
    const std::vector<PaymentListEntity> payments = d.paymentList.value_or(std::vector<PaymentListEntity>{});
    const PaymentListEntity first = payments.empty() ? PaymentListEntity{} : payments.front();
    c.startEnd(Text{QStringLiteral("Payment Method"), font(14, true)},
               Text{orEmpty(first.paymentMethodName), font(14, false)});
    c.gap(30);
    c.runs(
        {Text{QStringLiteral("Transaction ID:"), font(13, true)}, Text{numberText(first.invoiceId), font(13, false)}},
        4, Qt::AlignLeft);
    c.gap(5);
    c.runs(
        {Text{QStringLiteral("Vendor ID:"), font(13, true)}, Text{numberText(first.pointOfSaleIdId), font(13, false)}},
        4, Qt::AlignLeft);
    c.gap(10);
    c.text(Text{QStringLiteral("THANK YOU"), font(18, false)}, Qt::AlignHCenter);
    c.gap(10);
    c.qr(orEmpty(d.urlOfInvoice));
}

// Guards the unchecked dereferences in invoicePDF and orderDetailsContainer. A figure newly
// dereferenced there must be tested here too. An invoice without lines is refused as well.
bool hasAllValues(const InvoiceDetailsEntity &d) {
    if (!d.subTotal || !d.dicountAmount || !d.totalTax || !d.totalNet || !d.orderDetailsVm || d.orderDetailsVm->empty())
        return false;
    for (const OrderDetailsVmEntity &line : *d.orderDetailsVm)
        if (!line.quantity || !line.productPrice || !line.subTotalProduct)
            return false;
    return true;
}

} // namespace

QPageSize pageSize() {
    return QPageSize(QSizeF(kPageWidth, kPageHeight), QPageSize::Point, QStringLiteral("A4"), QPageSize::ExactMatch);
}

std::variant<Page, Problem> prepare(const InvoiceDetailsEntity &details, Language language) {
    // Missing figures are reported before the logo is looked at, so an invoice with both problems
    // gives MissingValues.
    if (!hasAllValues(details))
        return Problem::MissingValues;
    Page page{details, QImage(), language};
    if (details.companyLogo && !details.companyLogo->isEmpty()) {
        // A data address ("data:image/png;base64,...") or bare Base64.
        const QString &text = *details.companyLogo;
        // Base64 has no comma, so the last one ends the prefix of a data address. Without a comma
        // lastIndexOf gives -1, and adding 1 takes the text from its start.
        const QByteArray base64 = text.mid(text.lastIndexOf(QLatin1Char(',')) + 1).trimmed().toLatin1();
        // A stray character fails the decoding; by default Qt would skip it and return altered
        // bytes.
        const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return Problem::BadLogo;
        // The picture format is recognised from the bytes, not from the type named in the data
        // address.
        page.logo = QImage::fromData(*decoded);
        if (page.logo.isNull())
            return Problem::BadLogo;
    }
    return page;
}

void paint(QPainter &painter, const Page &page) {
    // Measured with the metrics of the very device that is painted on, so that heights and line
    // breaks agree with the drawing.
    Column column(painter.device());
    invoicePDF(column, page);
    painter.save();
    // Positions and alignments are meant literally, in Arabic too; a right-to-left painter would
    // swap left and right.
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(pageMargin, pageMargin);
    const double height = column.height();
    if (height > kContentHeight) {
        // Too long for the page: the whole column smaller, centred across.
        const double scale = kContentHeight / height;
        // The shift comes before the scaling, so it is in full-size points. A column twice too
        // tall is scaled by 0.5 and moved right by a quarter of the content width, leaving equal
        // space on both sides.
        painter.translate(kContentWidth * (1 - scale) / 2, 0);
        painter.scale(scale, scale);
    }
    column.draw(painter);
    painter.restore();
}

QByteArray pdf(const Page &page) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block ends the painter first and then the writer, which completes the document in
        // the buffer before the bytes are returned.
        QPdfWriter writer(&buffer);
        // At 72 dots per inch one device unit is one point, the unit of all the layout numbers.
        writer.setResolution(72);
        // No margins on the writer, since paint moves the content in by pageMargin itself.
        writer.setPageLayout(QPageLayout(pageSize(), QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(QStringLiteral("Document"));
        writer.setCreator(QStringLiteral("tolvi"));
        QPainter painter(&writer);
        paint(painter, page);
    }
    return bytes;
}

} // namespace tolvi::A4Invoice
