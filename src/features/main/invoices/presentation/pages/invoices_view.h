// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/ui/page.h"
#include "features/main/invoices/presentation/widgets/invoice_rows.h"

#include <QAbstractButton>
#include <QPointer>

#include <functional>
#include <memory>

class QStackedWidget;

namespace tolvi {

class InvoiceCubit;
class TextLabel;

// One tab of the invoices screen's tab bar: an icon and a label, the
// selected one in the accent colour.
class InvoiceTab : public QAbstractButton {
    Q_OBJECT
public:
    InvoiceTab(int index, QWidget *parent = nullptr);
    void setSelected(bool selected);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override {}

private:
    int m_index;
};

// The list of one tab with its own InvoiceCubit, which loads the list at
// once: the backend's (online), the offline queue or the pending queue,
// newest first. It shows rows only once a list has loaded: nothing while
// loading or after a failure. A queue's page also says how many of its
// entries cannot be read (they are kept, and not sent).
class InvoiceListPage : public QWidget {
    Q_OBJECT
public:
    InvoiceListPage(InvoiceRowKind kind, QWidget *parent = nullptr);
    ~InvoiceListPage() override;

    InvoiceRowKind kind() const { return m_kind; }
    InvoiceListModel *model() const { return m_model; }
    InvoiceListView *list() const { return m_list; }
    InvoiceCubit *cubit() const { return m_cubit.get(); }
    // The line telling of the entries that cannot be read; hidden when
    // there are none.
    TextLabel *unreadableLine() const { return m_unreadable; }
    int unreadableCount() const { return m_unreadableCount; }
    // Takes a new holder and loads the list again. A holder still loading is
    // kept until its answer has come.
    void reload(std::unique_ptr<InvoiceCubit> cubit);

private:
    void onState();

    void showUnreadable(int count);

    InvoiceRowKind m_kind;
    std::unique_ptr<InvoiceCubit> m_cubit;
    TextLabel *m_unreadable;
    int m_unreadableCount = 0;
    InvoiceListModel *m_model;
    InvoiceListView *m_list;
};

// The invoices screen, second tab of the main navigation: the backend's
// invoices, the offline queue and the pending queue in three tabs; a row
// opens the invoice's details (a queue's row by its entry's key); the sync
// button uploads the offline or the pending queue, one run at a time: while
// either runs, both queues' buttons are grey. The screen's own holder keeps
// the selected tab and the sync flags; whenever it changes state every list
// is loaded again, each by a new holder.
class InvoicesView : public Page {
    Q_OBJECT
public:
    using CubitMaker = std::function<std::unique_ptr<InvoiceCubit>()>;
    // `screenCubit`: the screen's holder; `makeCubit` makes the holders of
    // the lists. Without a screen holder, the screen makes its own with
    // `makeCubit` when it is first shown, and loads nothing before.
    InvoicesView(std::unique_ptr<InvoiceCubit> screenCubit, CubitMaker makeCubit, QWidget *parent = nullptr);
    ~InvoicesView() override;

    enum class SyncLook { hidden, running, ready };

    InvoiceCubit *screenCubit() const { return m_cubit.get(); }
    InvoiceListPage *page(int index) const { return m_pages[index]; }
    InvoiceTab *tab(int index) const { return m_tabs[index]; }
    QAbstractButton *syncButton() const { return m_sync; }
    SyncLook syncLook() const;
    int selectedTab() const;

    // A tab was tapped.
    void selectTab(int index);
    // The sync button was pressed: uploads the current tab's queue unless a
    // run of that queue is going.
    void pressSync();
    // Opens the details of a row of a tab.
    void openRow(int tab, int row);

    void refresh() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void start();
    void scheduleRebuild();
    void rebuild();
    void placeSyncButton();

    std::unique_ptr<InvoiceCubit> m_cubit;
    CubitMaker m_makeCubit;
    TextLabel *m_title;
    QWidget *m_tabBar;
    InvoiceTab *m_tabs[3];
    QStackedWidget *m_stack;
    InvoiceListPage *m_pages[3];
    QAbstractButton *m_sync;
    bool m_rebuildPending = false;
};

} // namespace tolvi
