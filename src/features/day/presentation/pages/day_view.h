// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/ui/page.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tolvi {

class DayCubit;
class DayChartView;
struct ShiftReport;

// "Shift and reports": the open shift with its X report and the day in a
// picture; "Open shift" with the float, "Close shift" with the counted cash
// (which shows the Z report); the past Z reports, each reprintable; the
// report printed or saved as PDF; "Open drawer" and the drawer setting.
class DayView : public Page {
    Q_OBJECT
public:
    explicit DayView(std::unique_ptr<DayCubit> cubit, QWidget *parent = nullptr);
    ~DayView() override;

    DayCubit &cubit() const { return *m_cubit; }
    QLineEdit *amountField() const { return m_amount; }
    QPushButton *openShiftButton() const { return m_open; }
    QPushButton *closeShiftButton() const { return m_close; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *pdfButton() const { return m_pdf; }
    QPushButton *reprintButton() const { return m_reprint; }
    QPushButton *openDrawerButton() const { return m_drawer; }
    QCheckBox *drawerOnCashBox() const { return m_drawerOnCash; }
    QListWidget *zList() const { return m_zList; }
    DayChartView *chart() const { return m_chart; }
    QLabel *summary() const { return m_summary; }
    QLabel *problem() const { return m_problem; }
    // The report the screen shows (the X report, the Z report just made or
    // the one chosen in the list), if any.
    const ShiftReport *shownReport() const;
    // Where "Save as PDF" writes (a folder); the documents folder unless set.
    void setPdfFolder(const QString &folder) { m_pdfFolder = folder; }

    void refresh() override;

private:
    void render();
    void printShown();
    void savePdf();

    std::unique_ptr<DayCubit> m_cubit;
    std::unique_ptr<ShiftReport> m_shown;
    QString m_pdfFolder;
    QLabel *m_status;
    QLabel *m_summary;
    QLabel *m_problem;
    DayChartView *m_chart;
    QLineEdit *m_amount;
    QPushButton *m_open;
    QPushButton *m_close;
    QPushButton *m_print;
    QPushButton *m_pdf;
    QPushButton *m_reprint;
    QPushButton *m_drawer;
    QCheckBox *m_drawerOnCash;
    QLabel *m_zTitle;
    QListWidget *m_zList;
};

} // namespace tolvi
