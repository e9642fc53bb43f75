// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QCoroTask>
#include <QPageSize>
#include <QString>

#include <functional>

class QPainter;
class QPrinter;
class QWidget;

namespace tolvi {

// A document for the system's print service, drawn page by page with a
// painter. Every page has `pageSize`; the painter's unit is one point and its
// origin the top-left corner of the page (no printer margins).
//
// Whoever builds a PDF with QPdfWriter can hand the same drawing here: draw
// with the same code on the painter given to `drawPage`.
struct PrintDocument {
    QString jobName = QStringLiteral("Document");
    QPageSize pageSize;
    int pageCount = 1;
    std::function<void(QPainter &painter, int pageIndex)> drawPage;
};

enum class PrintOutcome {
    Printed,   // handed to the printer
    Cancelled, // the cashier closed the print dialog
    Failed     // the printer could not be opened; `error` says why
};

struct PrintResult {
    PrintOutcome outcome = PrintOutcome::Failed;
    QString printer; // the printer's name when one was chosen
    QString error;
};

// Hands documents to the system's print service (Qt Print Support: CUPS on
// Linux, the Windows spooler on Windows).
//
// A printer can be remembered: the print dialog carries a "Print to this
// printer without asking" box; when it was ticked, the printer's name is
// kept in the preferences ("rememberedPrinter") and the next documents go
// straight to it without a dialog. A remembered printer that the system no
// longer knows brings the dialog back.
//
// The program's service is the process-wide one (ProcessWide<PrintService>,
// put in place by the composition root, replaceable by tests).
class PrintService {
public:
    virtual ~PrintService() = default;

    // Prints `document`: on the remembered printer when it still exists,
    // else on the printer chosen in the print dialog (shown modal over
    // `parent`, without a nested event loop). Completes when the document is
    // handed over or the dialog was cancelled.
    virtual QCoro::Task<PrintResult> print(PrintDocument document, QWidget *parent);

    // The remembered printer's name, empty when none is remembered.
    static QString rememberedPrinter();
    static void rememberPrinter(const QString &name);
    static void forgetPrinter();

    // Draws `document` on an open printer (page size and job name set from
    // the document). False when the printer cannot be opened.
    static bool render(const PrintDocument &document, QPrinter &printer);

    static PrintService &current();

    // The name of the box in the dialog (tests find it by this name).
    static constexpr const char *rememberBoxName = "rememberPrinterBox";
};

} // namespace tolvi
