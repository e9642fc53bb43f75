// SPDX-License-Identifier: Apache-2.0
#include "features/day/presentation/pages/day_view.h"

#include "core/shared/widgets/plain_scroll_area.h"
#include "core/utils/async.h"
#include "core/utils/notifier.h"
#include "features/day/presentation/manager/day_cubit.h"
#include "features/day/presentation/printing/report_picture.h"
#include "features/day/presentation/widgets/day_chart.h"
#include "features/more_items/presentation/widgets/items_app_bar.h"
#include "generated/s.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace tolvi {

namespace {

// Builds the day screen and keeps it in step with the cubit's states. Buttons call the cubit,
// whose new state comes back through render(); render() picks the report to show and copies it
// into m_shown. The summary, the chart, printing and the PDF all work from that copy, which
// choosing a past Z report replaces until the next render. refresh() sets the texts of the current
// language and ends in render(). reportText turns a report into an HTML table, escaping labels and
// values, and adds the counted cash and the difference only when there is a count.
QString reportText(const ShiftReport &r, const S &s) {
    QStringList lines;
    const auto add = [&lines](const QString &label, const QString &value) {
        lines << QStringLiteral("<tr><td>%1</td><td align=\"right\"><b>%2</b></td></tr>")
                     .arg(label.toHtmlEscaped(), value.toHtmlEscaped());
    };
    const auto tally = [](const ShiftReport::Tally &t) {
        return QStringLiteral("%1 (%2)").arg(Money::text(t.sum)).arg(t.count);
    };
    add(s.daySalesCount(), QString::number(r.sales));
    add(s.dayCash(), tally(r.cash));
    add(s.dayCard(), tally(r.card));
    add(s.dayDiscounts(), Money::text(r.discounts));
    add(s.dayVat(), Money::text(r.vat));
    add(s.dayGrandTotal(), Money::text(r.grandTotal));
    add(s.dayExpectedCash(), Money::text(r.expectedCash));
    if (r.countedCash) {
        add(s.dayCounted(), Money::text(*r.countedCash));
        add(s.dayDifference(), Money::text(*r.difference()));
    }
    add(s.dayWaitingOffline(), tally(r.waitingOffline));
    add(s.dayWaitingPending(), tally(r.waitingPending));
    const QString title = r.isZ() ? s.dayZReportNumber().arg(r.zNumber) : s.dayXReport();
    return QStringLiteral("<h3>%1</h3><table width=\"100%\">%2</table>")
        .arg(title.toHtmlEscaped(), lines.join(QString()));
}

QPushButton *button(const QString &name, QWidget *parent) {
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    b->setMinimumHeight(40);
    return b;
}

} // namespace

// The view owns the cubit. The widgets are built first without texts, then the signals are
// connected, and only then do refresh() and load() fill the screen.
DayView::DayView(std::unique_ptr<DayCubit> cubit, QWidget *parent) : Page(parent), m_cubit(std::move(cubit)) {
    setObjectName(QStringLiteral("dayView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ItemsAppBar(&S::dayShiftAndReports, Qt::white, Qt::black, this));
    QScrollArea *scroll = plainScrollArea(this, QStringLiteral("dayScroll"));
    // One readable column, centred on a wide window.
    auto *page = new QWidget;
    auto *centring = new QHBoxLayout(page);
    centring->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget(page);
    body->setMaximumWidth(760);
    centring->addStretch(1);
    // With a stretch of 100 against 1 and 1, the body takes nearly all the width until it reaches
    // its maximum of 760; then the side stretches share the rest. At 1000 wide, about 120 is left
    // on each side.
    centring->addWidget(body, 100);
    centring->addStretch(1);
    auto *list = new QVBoxLayout(body);
    list->setContentsMargins(12, 12, 12, 12);
    list->setSpacing(8);

    m_status = new QLabel(body);
    m_status->setObjectName(QStringLiteral("shiftStatus"));
    m_status->setWordWrap(true);
    list->addWidget(m_status);

    auto *amountRow = new QHBoxLayout;
    // One field serves both requests: the opening float and the counted cash. Which one it means
    // depends on the button, and render() enables just one of the two.
    m_amount = new QLineEdit(body);
    m_amount->setObjectName(QStringLiteral("amountField"));
    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_open = button(QStringLiteral("openShiftButton"), body);
    m_close = button(QStringLiteral("closeShiftButton"), body);
    amountRow->addWidget(m_amount, 1);
    amountRow->addWidget(m_open);
    amountRow->addWidget(m_close);
    list->addLayout(amountRow);
    m_problem = new QLabel(body);
    m_problem->setObjectName(QStringLiteral("dayProblem"));
    m_problem->setStyleSheet(QStringLiteral("color: #c62828;"));
    m_problem->setWordWrap(true);
    list->addWidget(m_problem);

    m_summary = new QLabel(body);
    m_summary->setObjectName(QStringLiteral("reportSummary"));
    // reportText gives HTML, so the format is set outright and not left to detection.
    m_summary->setTextFormat(Qt::RichText);
    list->addWidget(m_summary);
    m_chart = new DayChartView(body);
    list->addWidget(m_chart);

    auto *printRow = new QHBoxLayout;
    m_print = button(QStringLiteral("printReportButton"), body);
    m_pdf = button(QStringLiteral("pdfReportButton"), body);
    printRow->addWidget(m_print);
    printRow->addWidget(m_pdf);
    list->addLayout(printRow);

    auto *drawerRow = new QHBoxLayout;
    m_drawer = button(QStringLiteral("openDrawerButton"), body);
    m_drawerOnCash = new QCheckBox(body);
    m_drawerOnCash->setObjectName(QStringLiteral("drawerOnCashBox"));
    drawerRow->addWidget(m_drawer);
    drawerRow->addWidget(m_drawerOnCash, 1);
    list->addLayout(drawerRow);

    m_zTitle = new QLabel(body);
    m_zTitle->setObjectName(QStringLiteral("zReportsTitle"));
    list->addWidget(m_zTitle);
    m_zList = new QListWidget(body);
    m_zList->setObjectName(QStringLiteral("zReportList"));
    m_zList->setMinimumHeight(140);
    list->addWidget(m_zList);
    m_reprint = button(QStringLiteral("reprintButton"), body);
    list->addWidget(m_reprint);
    list->addStretch(1);
    // The page was made without a parent; the scroll area takes ownership of it here.
    scroll->setWidget(page);
    column->addWidget(scroll, 1);

    // The field is cleared only on success, so a refused amount stays there for the cashier to
    // correct.
    connect(m_open, &QPushButton::clicked, this, [this] {
        if (m_cubit->openShift(m_amount->text()))
            m_amount->clear();
    });
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (m_cubit->closeShift(m_amount->text()))
            m_amount->clear();
    });
    connect(m_print, &QPushButton::clicked, this, &DayView::printShown);
    connect(m_pdf, &QPushButton::clicked, this, &DayView::savePdf);
    // Same slot as the print button: choosing a row has already put that report in m_shown.
    connect(m_reprint, &QPushButton::clicked, this, &DayView::printShown);
    connect(m_zList, &QListWidget::currentRowChanged, this, [this](int row) {
        const auto *shown = m_cubit->as<DayStates::Shown>();
        // Row -1 means no choice. With no Z reports the list still holds one placeholder row, and
        // the size check keeps a click on it from indexing an empty vector. With three reports,
        // row 0 maps to index 2, the newest.
        if (!shown || row < 0 || row >= int(shown->zReports.size()))
            return;
        // Newest first on screen.
        m_shown = std::make_unique<ShiftReport>(shown->zReports[shown->zReports.size() - 1 - size_t(row)]);
        m_summary->setText(reportText(*m_shown, currentS()));
        m_chart->setReport(*m_shown);
        m_reprint->setEnabled(true);
    });
    connect(m_drawerOnCash, &QCheckBox::toggled, this, [this](bool on) {
        const auto *shown = m_cubit->as<DayStates::Shown>();
        // Only a change from the state shown is passed on, so a toggle that merely matches it
        // writes nothing.
        if (shown && shown->drawerOnCash != on)
            m_cubit->setDrawerOnCash(on);
    });
    connect(m_drawer, &QPushButton::clicked, this, [this] {
        QPointer<DayView> self(this);
        // The view comes in as a parameter, not a capture: parameters are copied into the
        // coroutine's frame, while captures would die with the temporary lambda at the first
        // suspension.
        spawn([](QPointer<DayView> view) -> QCoro::Task<> {
            // From here on only the outcome is used, not the view, so the message does not depend
            // on the screen still being open.
            const ThermalOutcome outcome = co_await view->m_cubit->openDrawer();
            if (outcome.ok())
                defaultSnackBar(currentS().dayDrawerOpened(), currentS().dayDrawerTitle(), Qt::black,
                                NotificationKind::Success);
            else
                defaultSnackBar(currentS().dayDrawerUnreachable().arg(outcome.message), currentS().dayDrawerTitle(),
                                Qt::black, NotificationKind::Error);
        }(self));
    });
    // Connected before load(), so that the first state read reaches render().
    connect(m_cubit.get(), &StateHolderBase::changed, this, &DayView::render);
    refresh();
    m_cubit->load();
}

// Defined here, where DayCubit and ShiftReport are complete types; the header only declares them,
// and unique_ptr needs the full type to delete.
DayView::~DayView() = default;

const ShiftReport *DayView::shownReport() const {
    return m_shown.get();
}

// Widget texts that do not depend on the day are set here, the others in render(), so a change of
// language needs both.
void DayView::refresh() {
    const S &s = currentS();
    setLayoutDirection(AppLocale::isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    m_amount->setPlaceholderText(s.dayOpeningFloat() + QStringLiteral(" / ") + s.dayCountedCash());
    m_amount->setAccessibleName(s.dayOpeningFloat() + QStringLiteral(" / ") + s.dayCountedCash());
    m_open->setText(s.dayOpenShift());
    m_close->setText(s.dayCloseShift());
    m_print->setText(s.dayPrint());
    m_pdf->setText(s.daySavePdf());
    m_reprint->setText(s.dayReprint());
    m_drawer->setText(s.dayOpenDrawer());
    m_drawerOnCash->setText(s.dayOpenDrawerOnCash());
    m_zTitle->setText(s.dayPastZReports());
    m_zList->setAccessibleName(s.dayPastZReports());
    m_chart->setAccessibleName(s.daySalesByHour());
    render();
}

void DayView::render() {
    const S &s = currentS();
    const auto *shown = m_cubit->as<DayStates::Shown>();
    // Before the first load there is no day to show, and the widgets stay as they are.
    if (!shown)
        return;
    if (shown->open)
        m_status->setText(s.dayShiftOpenSince()
                              .arg(shown->open->id)
                              .arg(shown->open->openedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                   shown->open->cashier));
    else
        m_status->setText(s.dayNoShiftOpen());
    // Opening and closing exclude each other: a shift that is open enables only "Close shift",
    // none open only "Open shift".
    m_open->setEnabled(!shown->open);
    m_close->setEnabled(shown->open.has_value());
    m_problem->setText(shown->problem);
    m_problem->setVisible(!shown->problem.isEmpty());
    // The Z report just made comes first, as the cashier needs to see it after closing; then the X
    // report of the open shift; then the newest past Z report, the last in the vector. This also
    // replaces a report chosen in the list earlier.
    if (shown->closedNow)
        m_shown = std::make_unique<ShiftReport>(*shown->closedNow);
    else if (shown->x)
        m_shown = std::make_unique<ShiftReport>(*shown->x);
    else if (!shown->zReports.empty())
        m_shown = std::make_unique<ShiftReport>(shown->zReports.back());
    else
        m_shown.reset();
    m_summary->setText(m_shown ? reportText(*m_shown, s) : QString());
    m_chart->setVisible(m_shown != nullptr);
    if (m_shown)
        m_chart->setReport(*m_shown);
    m_print->setEnabled(m_shown != nullptr);
    m_pdf->setEnabled(m_shown != nullptr);
    {
        // setChecked would fire toggled as if the cashier had clicked; the box must follow the
        // state without sending a request back.
        const QSignalBlocker block(m_drawerOnCash);
        m_drawerOnCash->setChecked(shown->drawerOnCash);
    }
    {
        // Clearing and filling can move the current row. Unblocked, that would run the handler for
        // choosing a report and overwrite the m_shown picked above.
        const QSignalBlocker block(m_zList);
        m_zList->clear();
        // Walks backwards to put the newest on top; the row handler relies on this order to find
        // the report again.
        for (auto it = shown->zReports.rbegin(); it != shown->zReports.rend(); ++it)
            m_zList->addItem(QStringLiteral("%1 · %2 · %3")
                                 .arg(s.dayZReportNumber().arg(it->zNumber),
                                      it->closedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                      Money::text(it->grandTotal)));
        if (shown->zReports.empty())
            m_zList->addItem(s.dayNoZReports());
        m_zList->setCurrentRow(-1); // so that choosing any report is seen
    }
    // The list has no choice after being rebuilt, so reprinting waits until a row is picked.
    m_reprint->setEnabled(false);
}

void DayView::printShown() {
    if (!m_shown)
        return;
    QPointer<DayView> self(this);
    // The report is copied into the coroutine, since a new state or another choice may replace
    // m_shown while printing is under way. The view goes along as a QPointer, which turns null if
    // the screen is closed.
    spawn([](ShiftReport report, QPointer<DayView> view) -> QCoro::Task<> {
        const PrintResult result = co_await printReport(report, view);
        // Only a failure is announced; other outcomes pass without a message.
        if (result.outcome == PrintOutcome::Failed)
            defaultSnackBar(currentS().dayPrintFailed().arg(result.error), currentS().dayPrint(), Qt::black,
                            NotificationKind::Error);
    }(*m_shown, self));
}

void DayView::savePdf() {
    if (!m_shown)
        return;
    QString folder = m_pdfFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(folder);
    // A Z report is named by its number alone, so Z report 7 goes to z-report-7.pdf each time. An
    // X report can be taken many times in one shift, so its name carries the shift and the local
    // minute; two within the same minute share a name.
    const QString name = m_shown->isZ()
                             ? QStringLiteral("z-report-%1.pdf").arg(m_shown->zNumber)
                             : QStringLiteral("x-report-shift-%1-%2.pdf")
                                   .arg(m_shown->shiftId)
                                   .arg(m_shown->closedAt.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmm")));
    const QString path = QDir(folder).filePath(name);
    // The full path is in both messages, so the cashier can see where the file went or where
    // writing it failed.
    if (saveReportPdf(*m_shown, path))
        defaultSnackBar(currentS().dayPdfSaved().arg(path), currentS().daySavePdf(), Qt::black,
                        NotificationKind::Success);
    else
        defaultSnackBar(currentS().dayPrintFailed().arg(path), currentS().daySavePdf(), Qt::black,
                        NotificationKind::Error);
}

} // namespace tolvi
