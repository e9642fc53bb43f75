// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/any_value.h"
#include "core/shared/models/pos_data.h"
#include "features/payment/domain/entities/offline_invoice_entity.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QVBoxLayout;

namespace tolvi {

// The printable blocks of receipts and kitchen tickets: black text on
// white in the receipt font, sizes in logical units, unaffected by the
// display's text size. Fixed labels are Arabic whatever the display language.

// One text: "Unknown" when absent, wrapped at word boundaries to the width
// it is given and cut with an ellipsis at the end of its last allowed line
// (maxLines). It asks its layout for exactly the height of the lines it
// shows, so a row of texts is as tall as its tallest and none is cut at
// the top or bottom; the lines stand centred in that height.
class PrinterTextView : public QLabel {
    Q_OBJECT
public:
    PrinterTextView(const std::optional<QString> &text, int maxLines, qreal fontSize, int fontWeight,
                    Qt::Alignment textAlign, QWidget *parent = nullptr);

    int maxLines() const { return m_maxLines; }
    // The lines drawn at `width` (the last one with its ellipsis when the
    // text does not fit in maxLines).
    QStringList shownLines(int width) const;
    // True when the text does not fit in maxLines at the current width.
    bool isElided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Laid {
        QStringList lines;
        bool elided = false;
    };
    // What the layout asks of the text again and again (its font's key, its
    // width on one line), taken once per text and font.
    struct Measures {
        QString text;
        QString fontKey;
        qreal natural = 0;
        qreal averageChar = 0;
        bool valid = false;
    };
    const Measures &measures() const;
    // The text broken into lines at `textWidth`, measured once per text,
    // font, width and line limit.
    Laid laidOut(int textWidth) const;
    int textHeight(int lines) const;

    int m_maxLines;
    qreal m_lineSpacing;
    mutable Measures m_measures;
};

// title (size 15, weight 900, one line), 5 units, value (size 15, weight
// 900, up to 3 lines), as narrow as its content.
QWidget *printerTextRow(const QString &title, const QString &value);
// Two cells of equal width, 5 units apart, 2 units above: the centred title
// and the end-aligned value.
QWidget *printerRow(const QString &title, const QString &value, qreal valueFontSize);
// An empty band `height` units high.
QWidget *space(int height);
// A value's text as a receipt shows it: a string as it stands, a number or a
// flag as its text, nothing for no value or null.
std::optional<QString> textOf(const std::optional<AnyValue> &v);
// A full-width dashed rule: dashes 4 long and 2 thick, gaps 6.
QWidget *dottedDivider();
// A solid rule 0.5 thick in a band 4 high.
QWidget *printerDivider();

// A QR code of `data`, size x size units with 10 units of quiet space inside,
// the smallest version at error-correction level L, square modules without
// gaps.
class QrCodeGenerator : public QWidget {
    Q_OBJECT
public:
    QrCodeGenerator(QString data, int size, QColor backgroundColor = Qt::transparent, QWidget *parent = nullptr);
    const QString &data() const { return m_data; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_data;
    QColor m_background;
};

// The company logo of receipts and tickets, 80 by 80: the terminal's
// ("Companylogo" of the point of sale), the bundled logo_without.png while
// it loads, when it fails and when there is none (CompanyLogo).
QWidget *companyLogo();

// The local moment of drawing: yyyy-MM-dd HH:mm:ss.
QString receiptDateLine();

// The customer's simplified tax receipt of a sale made on this terminal.
// Header values come from AppVars::posData, else from `posData`.
class InvoiceOfflineWidget : public QWidget {
    Q_OBJECT
public:
    InvoiceOfflineWidget(OfflineInvoiceEntity invoice, std::optional<PosData> posData, QWidget *parent = nullptr);
    // The QR content drawn.
    QString qrContent() const;

private:
    QrCodeGenerator *m_qr = nullptr;
};

// The kitchen ticket of the same sale.
class KitchenInvoiceWidget : public QWidget {
    Q_OBJECT
public:
    explicit KitchenInvoiceWidget(OfflineInvoiceEntity invoice, QWidget *parent = nullptr);
};

// The captured picture of a receipt area: grey (receipts are black print
// on white), one pixel per logical unit whatever the screen's density. Its
// PNG bytes are made the first time they are asked for; printing takes the
// picture itself.
class ReceiptPicture {
public:
    // Draws `area` now: a null picture when it has no size.
    static QImage capture(QWidget &area);

    void set(QImage image);
    bool isNull() const { return m_image.isNull(); }
    const QImage &image() const { return m_image; }
    // Empty while there is no picture.
    const QByteArray &png() const;

private:
    QImage m_image;
    mutable QByteArray m_png;
};

// A row holding `block` in its middle. A receipt block is narrower than the
// page and as tall as its lines at its own width: set in a row, its height
// is asked for at that width (aligned in a column instead, it would be asked
// for at the column's width, and come out too short on a wide page).
QHBoxLayout *centredRow(QWidget *block);

// The block width: the window's width on a phone, 0.28 of it on a tablet.
int receiptWidth(int windowWidth);
// The block width on a page that scrolls it: on a phone, less the room of
// the vertical scroll bar, which would otherwise cover one edge of it.
int receiptWidthOnPage(const QWidget &page);

} // namespace tolvi
