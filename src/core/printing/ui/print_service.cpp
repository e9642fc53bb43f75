// SPDX-License-Identifier: Apache-2.0
#include "core/printing/ui/print_service.h"

#include "core/helpers/cache_helper.h"
#include "core/utils/logger.h"
#include "core/utils/process_wide.h"
#include "generated/s.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCoroSignal>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace tolvi {

namespace {

// The box is placed above the dialog's buttons when the dialog is Qt's own
// (Linux); a native dialog (Windows) has no room for it, and the printer is
// then chosen each time.
QCheckBox *addRememberBox(QPrintDialog &dialog) {
    // A dialog without a box layout gets no check box, and the caller has to cope with nullptr.
    auto *layout = qobject_cast<QBoxLayout *>(dialog.layout());
    if (!layout)
        return nullptr;
    auto *box = new QCheckBox(currentS().printRememberPrinter(), &dialog);
    box->setObjectName(QString::fromLatin1(PrintService::rememberBoxName));
    box->setAccessibleName(box->text());
    // Inserts before the last item: with 3 items the index is 2. The max() keeps an empty layout
    // at index 0 instead of -1.
    layout->insertWidget(std::max(0, layout->count() - 1), box);
    return box;
}

} // namespace

// Without an installed cache the answer is empty, which print() treats like no remembered printer
// and so opens the dialog.
QString PrintService::rememberedPrinter() {
    if (!CacheHelper::isInstalled())
        return {};
    return CacheHelper::getText(CacheKeys::rememberedPrinter, QString());
}

void PrintService::rememberPrinter(const QString &name) {
    if (!CacheHelper::isInstalled())
        return;
    CacheHelper::setData(CacheKeys::rememberedPrinter.str(), QVariant(name));
}

// Removes the key only if a value is stored; otherwise nothing is touched.
void PrintService::forgetPrinter() {
    if (!CacheHelper::isInstalled() || !CacheHelper::getData(CacheKeys::rememberedPrinter.str()))
        return;
    CacheHelper::prefs().remove(CacheKeys::rememberedPrinter.str());
}

// Job name and page layout are set before the painter begins, as they have to be in place when the
// job starts. A page count of 0 skips the loop and draws nothing.
bool PrintService::render(const PrintDocument &document, QPrinter &printer) {
    printer.setDocName(document.jobName);
    printer.setFullPage(true);
    // The document's own page, whatever paper the dialog proposed.
    printer.setPageLayout(QPageLayout(document.pageSize, QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Converts points (1/72 inch) to device pixels: at 600 dpi the factor is about 8.33, so 72
    // points become 600 pixels.
    const double scale = printer.resolution() / 72.0;
    for (int i = 0; i < document.pageCount; ++i) {
        // begin() already provides the first page, so 3 pages need only 2 calls of newPage().
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return false;
        }
        // save() and restore() keep the scale from multiplying page after page, and keep pen or
        // transform changes made by drawPage off the next page.
        painter.save();
        painter.scale(scale, scale);
        // Calling an empty std::function would throw; without a callback the page stays blank.
        if (document.drawPage)
            document.drawPage(painter, i);
        painter.restore();
    }
    return painter.end();
}

QCoro::Task<PrintResult> PrintService::print(PrintDocument document, QWidget *parent) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QString remembered = rememberedPrinter();
    PrintResult result;
    // The name is checked against the printers the system lists now, so a removed one leads to the
    // dialog instead of a failed job.
    if (!remembered.isEmpty() && QPrinterInfo::availablePrinterNames().contains(remembered)) {
        printer->setPrinterName(remembered);
    } else {
        if (!remembered.isEmpty())
            Log::warning(QStringLiteral("print: the remembered printer \"") + remembered +
                         QStringLiteral("\" is gone; asking again"));
        QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get(), parent);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowTitle(document.jobName);
        QPointer<QCheckBox> box = addRememberBox(*dialog);
        dialog->open();
        // The coroutine is suspended here while the event loop keeps running; `printer` lives in
        // its frame and so stays valid for the dialog.
        const int answer = co_await qCoro(dialog.data(), &QDialog::finished);
        // Cancelling returns before the remembered name is touched, so a stale name is kept until
        // a print is accepted.
        if (answer != QDialog::Accepted) {
            result.outcome = PrintOutcome::Cancelled;
            co_return result;
        }
        // Accepting with the box unticked or absent drops an old name, which at this point is
        // known to be missing from the system.
        if (box && box->isChecked())
            rememberPrinter(printer->printerName());
        else if (!remembered.isEmpty())
            forgetPrinter();
    }
    // Read after the dialog, which may have changed the printer, so the name fits both ways of
    // choosing.
    result.printer = printer->printerName();
    if (render(document, *printer)) {
        result.outcome = PrintOutcome::Printed;
    } else {
        result.outcome = PrintOutcome::Failed;
        result.error = currentS().printPrinterNotOpened().arg(result.printer);
        Log::warning(QStringLiteral("print: ") + result.error);
    }
    co_return result;
}

PrintService &PrintService::current() {
    return ProcessWide<PrintService>::require();
}

} // namespace tolvi
