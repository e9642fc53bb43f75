// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/ui/page.h"
#include "core/shared/json/number.h"
#include "core/shared/models/pos_data.h"
#include "features/invoice_details/domain/entities/invoice_details_entity.h"
#include "features/invoice_details/presentation/widgets/receipt_widgets.h"

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QStackedLayout;
class QVBoxLayout;

namespace tolvi {

class CustomBtn;
class InvoiceDetailsCubit;
class PageAppBar;
class QrCodeGenerator;
class StateErrorWidget;
class StateLoadingWidget;

// One invoice of the invoices screen (a backend invoice, or one of the
// offline or pending queue) as a receipt laid out as it will be printed, in
// the reading direction of the display language, with "Print" (the captured
// receipt on an 80 mm roll) and "Print A4" (the full-page invoice of a
// backend invoice).
class InvoiceDetailsView : public Page {
    Q_OBJECT
public:
    enum class Kind {
        Usb,  // "/invoiceDetailsUsbView": opened by every invoice row
        Plain // "/invoiceDetailsView": the QR only when it has content, the
              // kitchen ticket only while AppVars::printKitchenInvoice
    };

    // `id` and `source` as in InvoiceDetailsArgs. Asks `cubit` for the
    // details at once.
    InvoiceDetailsView(Kind kind, Number id, int source, std::unique_ptr<InvoiceDetailsCubit> cubit,
                       QWidget *parent = nullptr);
    ~InvoiceDetailsView() override;

    int captureDelayMs() const { return m_kind == Kind::Usb ? 3000 : 5000; }
    static constexpr int printWaitMs = 2000;
    static constexpr double rollMarginPoints = 25.0;

    InvoiceDetailsCubit &cubit() const { return *m_cubit; }
    // The receipt area that is captured and printed; nullptr until the
    // details are shown.
    QWidget *captureArea() const { return m_captureArea; }
    // The QR content: the backend's e-invoice QR of a backend invoice that has
    // "BarcodeData", else empty.
    const QString &qrContent() const { return m_qrContent; }
    // The captured picture as PNG bytes, empty until the capture.
    const QByteArray &picture() const { return m_picture.png(); }
    // The captured picture itself (grey), null until the capture.
    const QImage &image() const { return m_picture.image(); }
    // Started once the saved point-of-sale details are read; captures when
    // it fires.
    QTimer &captureTimer() { return m_captureTimer; }
    // The wait of "Print" when there is no picture yet.
    QTimer &printWaitTimer() { return m_printWait; }
    void captureImage();

    // "Print": the captured receipt on a roll page, through the print
    // service (after a short wait when the picture is not there yet).
    QCoro::Task<> printReceipt();
    // "Print A4": the A4 invoice through the print service; the cashier is
    // told when it cannot be made.
    QCoro::Task<> printA4PDF();

    void refresh() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

Q_SIGNALS:
    // The print button's wait is over: relayed from its timer, so that the
    // print coroutine awaits a signal without the timer's private argument
    // (which a queued resumption would hand over as a null reference).
    void printWaitEnded();

private:
    void onState();
    void showDetails(const InvoiceDetailsEntity &details);
    QWidget *receiptBox(const InvoiceDetailsEntity &details);
    QWidget *logo(const InvoiceDetailsEntity &details);
    // A company text of the record, else of the saved point-of-sale
    // details, else "null".
    QString company(const std::optional<QString> &own,
                    const std::function<std::optional<QString>(const PosData &)> &fallback) const;
    void printError(const QString &message);
    void a4Error(const QString &message);
    bool fromQueue() const;
    int boxWidth() const;

    Kind m_kind;
    Number m_id;
    int m_source;
    std::unique_ptr<InvoiceDetailsCubit> m_cubit;
    std::optional<PosData> m_storedPosData;
    PageAppBar *m_appBar = nullptr;
    QStackedLayout *m_stack = nullptr;
    StateLoadingWidget *m_loading = nullptr;
    StateErrorWidget *m_error = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentColumn = nullptr;
    QWidget *m_captureArea = nullptr;
    QWidget *m_receiptBox = nullptr;
    QWidget *m_kitchen = nullptr;
    CustomBtn *m_print = nullptr;
    CustomBtn *m_printA4 = nullptr;
    QString m_qrContent;
    ReceiptPicture m_picture;
    QTimer m_captureTimer;
    QTimer m_printWait;
};

} // namespace tolvi
