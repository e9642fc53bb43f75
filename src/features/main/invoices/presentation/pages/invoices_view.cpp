// SPDX-License-Identifier: Apache-2.0
#include "features/main/invoices/presentation/pages/invoices_view.h"

#include "core/router/context_extensions.h"
#include "core/router/route_names.h"
#include "core/shared/arguments/invoice_details_args.h"
#include "core/shared/widgets/accessible_tabs.h"
#include "core/shared/widgets/text_label.h"
#include "core/utils/app_colors.h"
#include "core/utils/async.h"
#include "core/utils/custom_text_style.h"
#include "features/main/invoices/presentation/manager/invoice_cubit.h"
#include "features/payment/presentation/widgets/line_icons.h"
#include "generated/s.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tolvi {

namespace {

// Any index other than 0 and 1 falls through to the pending icon; tabLabel splits the indices the
// same way, so the two must change together.
LineIcons::Kind tabIcon(int index) {
    return index == 0 ? LineIcons::Kind::Wifi : index == 1 ? LineIcons::Kind::WifiOff : LineIcons::Kind::Pending;
}

// The text is read from the current translations on each call and not kept, which is why
// InvoiceTab::setSelected asks for it again every time.
QString tabLabel(int index) {
    const S &s = currentS();
    return index == 0 ? s.invoicesOnline() : index == 1 ? s.invoicesOffline() : s.invoicesPending();
}

// The round floating sync button: accent with the sync icon, or grey while
// a run of its queue is going.
class SyncButton : public QAbstractButton {
public:
    explicit SyncButton(QWidget *parent) : QAbstractButton(parent) {
        setObjectName(QStringLiteral("invoicesSyncButton"));
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(56, 56);
    }
    // Changes only the look and the spoken name. The button stays enabled while grey, so it is
    // InvoicesView::pressSync that turns a press away during a run.
    void setRunning(bool running) {
        m_running = running;
        setAccessibleName(running ? currentS().invoicesSyncRunning() : currentS().invoicesSync());
        update();
    }
    bool isRunning() const { return m_running; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset of 3 leaves a 50 pixel circle in the 56 pixel button. The shadow, 2 lower, and
        // the focus ring, whose outer edge lies 2.5 outside the circle, both need that margin to
        // avoid being cut off.
        const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 30));
        p.drawEllipse(r.translated(0, 2));
        p.setBrush(m_running ? AppColors::grey(400) : AppColors::accent);
        p.drawEllipse(r);
        if (hasFocus()) {
            p.setPen(QPen(AppColors::text, 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(r.adjusted(-1.5, -1.5, 1.5, 1.5));
        }
        const qreal icon = 30;
        LineIcons::paint(p, LineIcons::Kind::Sync,
                         QRectF(r.center().x() - icon / 2, r.center().y() - icon / 2, icon, icon), Qt::white);
    }

private:
    bool m_running = false;
};

} // namespace

// --- InvoiceTab

InvoiceTab::InvoiceTab(int index, QWidget *parent) : QAbstractButton(parent), m_index(index) {
    setObjectName(QStringLiteral("invoicesTab_%1").arg(index));
    // A page tab for assistive technology: its action selects it, as a tap.
    markAsTab(this);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The selected look comes from here and not from the click: nextCheckState does nothing, so a
// tapped tab changes only when the view's rebuild or refresh calls this. The label is set even if
// the selection is unchanged, so that it follows the current language.
void InvoiceTab::setSelected(bool selected) {
    setChecked(selected);
    setText(tabLabel(m_index));
    setAccessibleName(text());
    update();
}

// The height is binding because the vertical policy is Fixed; the width is only a wish, as the tab
// bar's row stretches the three tabs equally.
QSize InvoiceTab::sizeHint() const {
    return {100, 64};
}

void InvoiceTab::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fg = isChecked() ? AppColors::accent : AppColors::grey(700);
    const QRect r = rect();
    const int icon = 22;
    LineIcons::paint(p, tabIcon(m_index), QRectF(r.center().x() - icon / 2.0, r.top() + 8, icon, icon), fg);
    p.setFont(CustomTextStyle::kTextStyleF13().withWeight(600).font);
    p.setPen(fg);
    // At the hinted height of 64 the icon covers 8 to 30, and the text box starts at 32 and is 64
    // - 22 - 14 = 28 high. It ends at 60, just above the selection bar, which starts at 61.
    p.drawText(QRect(r.left(), r.top() + 8 + icon + 2, r.width(), r.height() - icon - 14),
               Qt::AlignHCenter | Qt::AlignTop, text());
    if (isChecked()) {
        p.fillRect(QRect(r.left() + 8, r.bottom() - 2, r.width() - 16, 3), AppColors::accent);
    }
    if (hasFocus()) {
        p.setPen(QPen(AppColors::text, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(r).adjusted(2, 2, -2, -2), 6, 6);
    }
}

// --- InvoiceListPage

InvoiceListPage::InvoiceListPage(InvoiceRowKind kind, QWidget *parent) : QWidget(parent), m_kind(kind) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 0, 12, 0);
    // The text function reads m_unreadableCount each time it runs, so the count has to be stored
    // before the label is refreshed, as showUnreadable does.
    m_unreadable = new TextLabel(
        [this](const S &s) { return s.invoicesUnreadableKept().arg(m_unreadableCount); },
        [] { return CustomTextStyle::kTextStyleF13().withWeight(600).withColor(AppColors::errorRed); }, this);
    m_unreadable->setObjectName(QStringLiteral("invoicesUnreadable"));
    m_unreadable->setWordWrap(true);
    m_unreadable->hide();
    column->addWidget(m_unreadable);
    m_model = new InvoiceListModel(kind, this);
    m_list = new InvoiceListView(this);
    m_list->setModel(m_model);
    // A Qt view does not take ownership of its delegate or its model, so both get a parent here:
    // the list for the delegate, the page for the model.
    m_list->setItemDelegate(new InvoiceRowDelegate(kind, m_list));
    column->addWidget(m_list);
}

InvoiceListPage::~InvoiceListPage() {
    // A holder still waiting for the backend outlives the page until its
    // answer has come (its load must not resume into a deleted holder).
    if (m_cubit && m_cubit->is<InvoiceState::Loading>()) {
        // Released from the unique_ptr, the holder would otherwise be destroyed with the page. It
        // is cut off from the page so that onState cannot run on a destroyed object, and its next
        // state change then schedules its own deletion. deleteLater is used because that signal is
        // sent from inside the holder's own running code.
        InvoiceCubit *pending = m_cubit.release();
        pending->disconnect(this);
        QObject::connect(pending, &StateHolderBase::changed, pending, [pending] { pending->deleteLater(); });
    }
}

// The old holder is disconnected first, so a late answer to an earlier load cannot overwrite the
// newer list. If it is still loading it deletes itself after its next state, as in the destructor;
// otherwise its deletion is left to the event loop. With a null `cubit` the page ends up without a
// holder and keeps the rows it has.
void InvoiceListPage::reload(std::unique_ptr<InvoiceCubit> cubit) {
    if (m_cubit) {
        m_cubit->disconnect(this);
        if (m_cubit->is<InvoiceState::Loading>()) {
            InvoiceCubit *pending = m_cubit.release();
            QObject::connect(pending, &StateHolderBase::changed, pending, [pending] { pending->deleteLater(); });
        } else {
            m_cubit.release()->deleteLater();
        }
    }
    m_cubit = std::move(cubit);
    if (!m_cubit)
        return;
    // Connected before the load starts, so that none of its states is missed, including the
    // loading state that clears the old rows.
    connect(m_cubit.get(), &StateHolderBase::changed, this, &InvoiceListPage::onState);
    // These are the type numbers of InvoiceCubit::getInvoiceList; 0 stands for the backend's list
    // there because it is neither 1 nor 2.
    const int type = m_kind == InvoiceRowKind::online ? 0 : m_kind == InvoiceRowKind::offline ? 1 : 2;
    spawn(m_cubit->getInvoiceList(type));
}

void InvoiceListPage::showUnreadable(int count) {
    m_unreadableCount = count;
    m_unreadable->refresh();
    m_unreadable->setVisible(count > 0);
}

void InvoiceListPage::onState() {
    // The pointer given to the model points at the list but shares ownership of the whole Success
    // state. The rows are therefore not copied for the handover, and they stay valid even after
    // the holder has moved on to another state or is gone.
    if (const std::shared_ptr<const InvoiceState::Success> success = m_cubit->shared<InvoiceState::Success>()) {
        m_model->setSharedInvoices(std::shared_ptr<const std::vector<InvoiceEntity>>(success, &success->invoiceList),
                                   success->entryKeys);
        showUnreadable(success->unreadable);
        return;
    }
    // The result of an offline run counts on the offline page only. On another page the same state
    // passes both checks and reaches the clearing at the end.
    if (const auto *synced = m_cubit->as<InvoiceState::SuccessSyncAllInvoices>();
        synced && m_kind == InvoiceRowKind::offline) {
        m_model->setInvoices(std::vector<InvoiceEntity>(synced->syncedInvoices.begin(), synced->syncedInvoices.end()));
        return;
    }
    if (const auto *synced = m_cubit->as<InvoiceState::SuccessSyncAllPendingInvoices>();
        synced && m_kind == InvoiceRowKind::pending) {
        m_model->setInvoices(std::vector<InvoiceEntity>(synced->syncedInvoices.begin(), synced->syncedInvoices.end()));
        return;
    }
    // Every other state shows nothing.
    m_model->setInvoices({});
}

// --- InvoicesView

InvoicesView::InvoicesView(std::unique_ptr<InvoiceCubit> screenCubit, CubitMaker makeCubit, QWidget *parent)
    : Page(parent), m_cubit(std::move(screenCubit)), m_makeCubit(std::move(makeCubit)) {
    setObjectName(QStringLiteral("invoicesView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *appBar = new QWidget(this);
    appBar->setObjectName(QStringLiteral("invoicesAppBar"));
    appBar->setAttribute(Qt::WA_StyledBackground, true);
    // The rule selects by object name, so the white background stays with the bar and is not
    // passed on to the widgets inside it. The name in the rule must match the one set above.
    appBar->setStyleSheet(QStringLiteral("#invoicesAppBar { background: white; }"));
    appBar->setFixedHeight(56);
    auto *barRow = new QHBoxLayout(appBar);
    m_title = new TextLabel(
        &S::invoices, [] { return CustomTextStyle::numbered(18).withWeight(700); }, appBar);
    m_title->setObjectName(QStringLiteral("invoicesTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    barRow->addWidget(m_title);
    column->addWidget(appBar);

    auto *tabBar = new QWidget(this);
    tabBar->setObjectName(QStringLiteral("invoicesTabBar"));
    tabBar->setAttribute(Qt::WA_StyledBackground, true);
    tabBar->setStyleSheet(QStringLiteral("#invoicesTabBar { background: white; }"));
    auto *tabRow = new QHBoxLayout(tabBar);
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->setSpacing(0);
    markAsTabList(tabBar);
    m_tabBar = tabBar;
    // The loop index is at once the tab's position, the index given to changeTab and the index of
    // the page in the stack, so this order must match `kinds` below as well as tabIcon and
    // tabLabel.
    for (int i = 0; i < 3; ++i) {
        m_tabs[i] = new InvoiceTab(i, tabBar);
        tabRow->addWidget(m_tabs[i], 1);
        connect(m_tabs[i], &QAbstractButton::clicked, this, [this, i] { selectTab(i); });
    }
    column->addWidget(tabBar);
    column->addSpacing(20);

    m_stack = new QStackedWidget(this);
    const InvoiceRowKind kinds[3] = {InvoiceRowKind::online, InvoiceRowKind::offline, InvoiceRowKind::pending};
    for (int i = 0; i < 3; ++i) {
        m_pages[i] = new InvoiceListPage(kinds[i], m_stack);
        m_pages[i]->setObjectName(QStringLiteral("invoicesPage_%1").arg(i));
        m_pages[i]->list()->setObjectName(QStringLiteral("invoicesList_%1").arg(i));
        m_stack->addWidget(m_pages[i]);
        connect(m_pages[i]->list(), &InvoiceListView::rowOpened, this, [this, i](int row) { openRow(i, row); });
    }
    column->addWidget(m_stack, 1);

    // The button is a child of the view but in no layout, so it floats over the lists, and
    // placeSyncButton has to position it.
    m_sync = new SyncButton(this);
    connect(m_sync, &QAbstractButton::clicked, this, &InvoicesView::pressSync);
    for (int i = 0; i < 3; ++i)
        setTabOrder(i == 0 ? static_cast<QWidget *>(m_tabs[0]) : m_tabs[i - 1], m_tabs[i]);

    // Comes last because start() rebuilds at once and so needs the tabs, the pages and the sync
    // button. Without a holder this waits for showEvent.
    if (m_cubit)
        start();
}

// Needs m_cubit and runs once for it, from the constructor or the first showEvent. The two signals
// differ in cost: a state change reloads every list, while a change of the sync flags only updates
// the buttons.
void InvoicesView::start() {
    connect(m_cubit.get(), &StateHolderBase::changed, this, &InvoicesView::scheduleRebuild);
    // A run started or ended (by any holder): the buttons' look follows.
    connect(m_cubit.get(), &InvoiceCubit::syncFlagsChanged, this, &InvoicesView::refresh);
    rebuild();
}

void InvoicesView::showEvent(QShowEvent *event) {
    Page::showEvent(event);
    // After the first show m_cubit is set, so showing the screen again neither makes another
    // holder nor loads the lists again.
    if (!m_cubit && m_makeCubit) {
        m_cubit = m_makeCubit();
        start();
    }
}

InvoicesView::~InvoicesView() = default;

int InvoicesView::selectedTab() const {
    // The result indexes m_tabs and m_pages, so a stored index out of range is brought to the
    // nearest tab: 7 gives 2, -1 gives 0. m_cubit must be set.
    return std::clamp(m_cubit->currentIndex(), 0, 2);
}

InvoicesView::SyncLook InvoicesView::syncLook() const {
    const int tab = selectedTab();
    if (tab == 0)
        return SyncLook::hidden;
    // One run at a time across both queues: a run of either greys both.
    return m_cubit->syncRunning() ? SyncLook::running : SyncLook::ready;
}

// No widget is touched here. changeTab emits a state, which schedules the rebuild that moves the
// selection and the stack.
void InvoicesView::selectTab(int index) {
    m_cubit->changeTab(index);
}

void InvoicesView::pressSync() {
    // This also rules out the online tab, whose look is hidden, so the tab below is either 2
    // (pending) or 1 (offline).
    if (syncLook() != SyncLook::ready)
        return;
    if (selectedTab() == 2)
        spawn(m_cubit->syncPendingInvoices());
    else
        spawn(m_cubit->syncOfflineInvoices());
}

void InvoicesView::openRow(int tab, int row) {
    const InvoiceListPage *page = m_pages[tab];
    if (row < 0 || size_t(row) >= page->model()->invoices().size())
        return;
    if (tab == 0) {
        const InvoiceEntity &invoice = page->model()->invoices()[size_t(row)];
        // The details page gets a number and its source: for an online row the number is the
        // backend's invoice id, for a queue row the entry's key in the store. A queue row without
        // a key opens nothing.
        ContextExtensions::pushNamed(
            Routes::invoiceDetailsUsbView,
            InvoiceDetailsArgs(invoice.invoiceId.value_or(Number(1)), InvoiceDetailsArgs::backend));
    } else if (const std::optional<qint64> key = page->model()->entryKey(row)) {
        // The row's own sale, by its key in the store: a run that removed
        // other entries meanwhile does not shift it.
        ContextExtensions::pushNamed(Routes::invoiceDetailsUsbView,
                                     InvoiceDetailsArgs(Number(*key), tab == 1 ? InvoiceDetailsArgs::offlineQueue
                                                                               : InvoiceDetailsArgs::pendingQueue));
    }
}

void InvoicesView::scheduleRebuild() {
    // Like a redraw: once, after the holder's current step (a run sets its
    // flag right after announcing its start).
    if (m_rebuildPending)
        return;
    // Several state changes before the event loop runs again lead to a single rebuild, and so to a
    // single reload of the lists. As the view is the context of the queued call, the call is
    // dropped if the view is destroyed first.
    m_rebuildPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the rebuild, so that a state change arriving during it can schedule
            // another one.
            m_rebuildPending = false;
            rebuild();
        },
        Qt::QueuedConnection);
}

// Runs after any state of the screen's holder, a tab change included, so all three lists load
// again and not just the visible one. Without a maker each page is given a null holder and loads
// nothing.
void InvoicesView::rebuild() {
    const int tab = selectedTab();
    for (int i = 0; i < 3; ++i)
        m_tabs[i]->setSelected(i == tab);
    m_stack->setCurrentIndex(tab);
    // Every list loads again, each by a new holder.
    for (InvoiceListPage *page : m_pages)
        page->reload(m_makeCubit ? m_makeCubit() : nullptr);
    refresh();
}

// Updates labels, selection and the sync button without loading a list. Before the first show
// there may be no holder, and selectedTab() and syncLook() would dereference it, hence the early
// return.
void InvoicesView::refresh() {
    if (!m_cubit) {
        m_sync->hide();
        return;
    }
    for (int i = 0; i < 3; ++i)
        m_tabs[i]->setSelected(i == selectedTab());
    m_tabBar->setAccessibleName(currentS().invoicesTabList());
    const SyncLook look = syncLook();
    // The header knows this member only as a QAbstractButton because SyncButton is local to this
    // source file. The cast holds as long as the constructor puts a SyncButton there.
    auto *sync = static_cast<SyncButton *>(m_sync);
    sync->setVisible(look != SyncLook::hidden);
    sync->setRunning(look == SyncLook::running);
    placeSyncButton();
}

void InvoicesView::resizeEvent(QResizeEvent *event) {
    Page::resizeEvent(event);
    placeSyncButton();
}

// In a view of 400 by 700 the 56 pixel button goes to x = 400 - 56 - 16 = 328 and y = 628; in a
// right-to-left layout x is 16. Raising it keeps it above the stack of lists.
void InvoicesView::placeSyncButton() {
    // Bottom end corner, 16 pixels in.
    const int x = layoutDirection() == Qt::RightToLeft ? 16 : width() - m_sync->width() - 16;
    m_sync->move(x, height() - m_sync->height() - 16);
    m_sync->raise();
}

} // namespace tolvi
