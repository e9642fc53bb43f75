// SPDX-License-Identifier: Apache-2.0
#include "features/invoice_details/presentation/widgets/receipt_widgets.h"

#include "core/utils/app_vars.h"
#include "core/utils/asset_files.h"
#include "core/utils/svg_cache.h"
#include "features/invoice_details/domain/number_texts.h"
#include "features/invoice_details/domain/offline_invoice_operations.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHash>
#include <QPainter>
#include <QSet>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <deque>
#include <qrcodegen.hpp>

namespace tolvi {

namespace {

QFont receiptFont(qreal size, int weight) {
    // The receipt face ships as assets/fonts/arial.ttf.
    static const bool substituted = [] {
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

QWidget *space(int height) {
    auto *w = new QWidget;
    w->setFixedHeight(height);
    return w;
}

std::optional<QString> textOf(const std::optional<AnyValue> &v) {
    if (!v || v->json().is_null())
        return std::nullopt;
    if (v->json().is_string())
        return QString::fromStdString(v->json().get<std::string>());
    return v->toText();
}

// The first of the two sources that has the value.
template <typename Get> std::optional<QString> header(const std::optional<PosData> &fallback, Get get) {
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
    if (rightToLeft)
        row->setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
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
    const double unit = line.unitPrice.toDouble();
    column->addWidget(threeCells(
        {new PrinterTextView(QString::number(line.quantity), 2, 17, weight, Qt::AlignCenter),
         new PrinterTextView(NumberTexts::twoDecimals(unit), 3, 18, weight, Qt::AlignCenter),
         new PrinterTextView(NumberTexts::twoDecimals(unit * line.quantity), 3, 18, weight, Qt::AlignCenter)},
        false));
    column->addWidget(dottedDivider());
}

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

PrinterTextView::PrinterTextView(const std::optional<QString> &text, int maxLines, qreal fontSize, int fontWeight,
                                 Qt::Alignment textAlign, QWidget *parent)
    : QLabel(parent) {
    const QFont face = receiptFont(fontSize, fontWeight);
    setFont(face);
    setText(text.value_or(QStringLiteral("Unknown")));
    setWordWrap(maxLines > 1);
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
    // The font's line spacing, measured once per face.
    static QHash<QString, qreal> lineSpacings;
    auto spacing = lineSpacings.constFind(face.key());
    if (spacing == lineSpacings.constEnd())
        spacing = lineSpacings.insert(face.key(), QFontMetricsF(face).lineSpacing());
    setMaximumHeight(6 + qCeil(*spacing * maxLines) + 1);
    // One line, cut with an ellipsis; only a very long text can reach that.
    if (maxLines == 1) {
        const QFontMetricsF metrics(face);
        if (metrics.maxWidth() * 4 * this->text().size() > 10000)
            setText(metrics.elidedText(this->text(), Qt::ElideRight, 10000));
    }
}

namespace {

// Measuring text is most of the cost of laying out a receipt, and receipts
// show the same texts in the same fonts sale after sale (the fixed labels,
// option names, prices, the menu's dishes): the sizes QLabel computes are
// kept, keyed by everything they depend on.
template <typename Measure> QSize measured(const QString &key, Measure measure) {
    static QHash<QString, QSize> sizes;
    auto it = sizes.constFind(key);
    if (it != sizes.constEnd())
        return *it;
    if (sizes.size() >= 4000)
        sizes.clear();
    const QSize size = measure();
    sizes.insert(key, size);
    return size;
}

} // namespace

QString PrinterTextView::measureKey(char what, int width) const {
    // The sizes follow the polished font, as in QLabel.
    ensurePolished();
    const QMargins m = contentsMargins();
    const QSize least = minimumSize();
    const QSize most = maximumSize();
    const int numbers[] = {width,
                           int(alignment()),
                           wordWrap() ? 1 : 0,
                           indent(),
                           margin(),
                           frameWidth(),
                           m.left(),
                           m.top(),
                           m.right(),
                           m.bottom(),
                           least.width(),
                           least.height(),
                           most.width(),
                           most.height(),
                           int(layoutDirection()),
                           int(textFormat()),
                           logicalDpiX(),
                           logicalDpiY()};
    QString key;
    key.reserve(text().size() + 160);
    key += QLatin1Char(what);
    for (int n : numbers) {
        key += QString::number(n);
        key += QLatin1Char(',');
    }
    key += font().key();
    key += QLatin1Char('\n');
    key += text();
    return key;
}

QSize PrinterTextView::sizeHint() const {
    return measured(measureKey('s', -1), [this] { return QLabel::sizeHint(); });
}

QSize PrinterTextView::minimumSizeHint() const {
    return measured(measureKey('m', -1), [this] { return QLabel::minimumSizeHint(); });
}

int PrinterTextView::heightForWidth(int width) const {
    return measured(measureKey('h', width), [this, width] { return QSize(width, QLabel::heightForWidth(width)); })
        .height();
}

QWidget *printerTextRow(const QString &title, const QString &value) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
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
            for (int x = 0; x < width(); x += 10)
                p.fillRect(QRect(x, 0, qMin(4, width() - x), 2), Qt::black);
        } else {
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
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(QRect(QPoint(0, 0), size), background);
    const QByteArray utf8 = data.toUtf8();
    const auto segments = qrcodegen::QrSegment::makeSegments(utf8.constData());
    const QrCode qr = QrCode::encodeSegments(segments, QrCode::Ecc::LOW, QrCode::MIN_VERSION, QrCode::MAX_VERSION, -1,
                                             /*boostEcl=*/false);
    const int quiet = 10;
    const double side = double(qMin(size.width(), size.height()) - 2 * quiet);
    const int n = qr.getSize();
    // Module edges rounded to whole units: neighbours meet without gaps.
    auto edge = [&](int i) { return quiet + int(std::lround(side * i / n)); };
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
    static std::deque<Drawn> drawn;
    const QRgb key = background.rgba();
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
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("receiptLogo"));
    label->setFixedSize(80, 80);
    QPixmap logo(assetFile(AppImages::logoWithout));
    if (logo.isNull())
        logo = QPixmap(assetFile(AppImages::logo));
    label->setPixmap(logo.scaled(80, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QString receiptDateLine() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QImage ReceiptPicture::capture(QWidget &area) {
    if (area.width() <= 0 || area.height() <= 0)
        return {};
    QImage shot(area.size(), QImage::Format_Grayscale8);
    shot.setDevicePixelRatio(1.0);
    shot.fill(Qt::white);
    area.render(&shot);
    return shot;
}

void ReceiptPicture::set(QImage image) {
    m_image = std::move(image);
    m_png.clear();
}

const QByteArray &ReceiptPicture::png() const {
    if (m_png.isEmpty() && !m_image.isNull()) {
        QBuffer buffer(&m_png);
        buffer.open(QIODevice::WriteOnly);
        if (!m_image.save(&buffer, "PNG"))
            m_png.clear();
    }
    return m_png;
}

int receiptWidth(int windowWidth) {
    return AppVars::isMobile ? windowWidth : int(windowWidth * 0.28);
}

int receiptWidthOnPage(const QWidget &page) {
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
        row->setObjectName(QStringLiteral("receiptTotal"));
        column->addWidget(row);
        column->addWidget(printerDivider());
    }
    column->addWidget(printerRow(QStringLiteral("طريقة الدفع"), invoice.paymentMethod, 16));
    column->addWidget(space(20));
    m_qr = new QrCodeGenerator(Ops::qrCodeContent(invoice), 150);
    column->addWidget(m_qr, 0, Qt::AlignHCenter);
}

QString InvoiceOfflineWidget::qrContent() const {
    return m_qr->data();
}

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
