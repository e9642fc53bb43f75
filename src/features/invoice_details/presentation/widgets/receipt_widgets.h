// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/models/pos_data.h"
#include "features/payment/domain/entities/offline_invoice_entity.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tolvi {

// The printable blocks of receipts and kitchen tickets: black text on
// white in the receipt font, sizes in logical units, unaffected by the
// display's text size. Fixed labels are Arabic whatever the display language.

// One text: "Unknown" when absent, cut with an ellipsis after maxLines.
class PrinterTextView : public QLabel {
    Q_OBJECT
public:
    PrinterTextView(const std::optional<QString> &text, int maxLines, qreal fontSize, int fontWeight,
                    Qt::Alignment textAlign, QWidget *parent = nullptr);

    // QLabel's own sizes, measured once per text, font and label settings.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

private:
    QString measureKey(char what, int width) const;
};

// title (size 15, weight 900, one line), 5 units, value (size 15, weight
// 900, up to 3 lines), as narrow as its content.
QWidget *printerTextRow(const QString &title, const QString &value);
// Two cells of equal width, 5 units apart, 2 units above: the centred title
// and the end-aligned value.
QWidget *printerRow(const QString &title, const QString &value, qreal valueFontSize);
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

// The company logo of receipts and tickets, 80 by 80.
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

// The block width: the window's width on a phone, 0.28 of it on a tablet.
int receiptWidth(int windowWidth);
// The block width on a page that scrolls it: on a phone, less the room of
// the vertical scroll bar, which would otherwise cover one edge of it.
int receiptWidthOnPage(const QWidget &page);

} // namespace tolvi
