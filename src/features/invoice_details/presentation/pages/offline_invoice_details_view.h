// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/ui/page.h"
#include "core/shared/arguments/receipt_progress.h"
#include "core/shared/models/pos_data.h"
#include "features/invoice_details/presentation/widgets/receipt_widgets.h"
#include "features/payment/domain/entities/offline_invoice_entity.h"

#include <QByteArray>
#include <QImage>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace tolvi {

class CartCubit;
class CustomBtn;
class PageAppBar;

// The receipt screen of a sale just made on this terminal: the receipt and
// the kitchen ticket as they will be printed, right to left whatever the
// display language, captured as a picture a few seconds after opening and,
// with "Print the invoice automatically", printed once then. `progress`
// (when given) hears when that is done. Leaving it ends the sale: the cart
// is emptied and the home tab is shown.
class OfflineInvoiceDetailsView : public Page {
    Q_OBJECT
public:
    enum class Kind {
        Usb,  // "/offlineInvoiceDetailsUsbView": opened by checkout, always with the kitchen ticket
        Plain // "/offlineInvoiceDetailsView": the kitchen ticket only while AppVars::printKitchenInvoice
    };

    OfflineInvoiceDetailsView(Kind kind, std::shared_ptr<const OfflineInvoiceEntity> invoice, CartCubit &cart,
                              std::shared_ptr<ReceiptProgress> progress = nullptr, QWidget *parent = nullptr);
    ~OfflineInvoiceDetailsView() override;

    static constexpr int captureDelayMs = 3000;
    // How long "Print" waits for the capture when it finds no picture yet.
    static constexpr int printWaitMs = 2000;

    // The area that is captured and printed.
    QWidget *captureArea() const { return m_captureArea; }
    // The captured picture as PNG bytes, empty until the capture.
    const QByteArray &picture() const { return m_picture.png(); }
    // The captured picture itself (grey), null until the capture.
    const QImage &image() const { return m_picture.image(); }
    // Captures the area now (the timer calls it after captureDelayMs).
    void captureImage();
    QTimer &captureTimer() { return m_captureTimer; }
    // The margin of the printed roll page, in points.
    double printMarginPoints() const { return m_kind == Kind::Usb ? 5.0 : 25.0; }
    // What "Print" does: prints the picture, or waits printWaitMs for the
    // capture first; a wait that ends without a picture says so.
    void printPressed();

    bool handleBack() override;
    void refresh() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    int captureWidth() const;
    void leave();
    // The sale was not kept: closes without printing, the cart untouched.
    void withdraw();
    void startPrint(std::function<void()> whenDone = {});
    void showPrintError(const QString &text);
    void finishProgress();

    Kind m_kind;
    std::shared_ptr<const OfflineInvoiceEntity> m_invoice;
    CartCubit &m_cart;
    std::optional<PosData> m_storedPosData;
    PageAppBar *m_appBar = nullptr;
    QWidget *m_captureArea = nullptr;
    QVBoxLayout *m_captureColumn = nullptr;
    QList<QWidget *> m_blocks;
    CustomBtn *m_print = nullptr;
    CustomBtn *m_printA4 = nullptr;
    ReceiptPicture m_picture;
    bool m_printedAutomatically = false;
    std::shared_ptr<ReceiptProgress> m_progress;
    QTimer m_captureTimer;
};

} // namespace tolvi
