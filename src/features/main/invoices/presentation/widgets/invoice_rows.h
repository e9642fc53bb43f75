// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/main/invoices/domain/entities/invoice_entity.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <memory>
#include <optional>
#include <vector>

namespace tolvi {

class S;

// The three kinds of invoice rows and what each shows.
enum class InvoiceRowKind { online, offline, pending };

namespace InvoiceRowText {
// "InvoiceId" (1 when absent) for a backend invoice, "OfflineNO" (1 when
// absent) for a queued one.
QString number(const InvoiceEntity &invoice, InvoiceRowKind kind);
// "InvoiceDate" as "MM-dd-yyyy HH:mm", "00-00-0000" without a date.
QString date(const InvoiceEntity &invoice);
// Online: "TotalPay" + "TotalRemaining" (each 0 when absent), two decimals;
// offline: "totalIncludeTax" (0 when absent), two decimals; pending: the
// first payment's "PaymentAmount" as a plain number (0 without one).
QString total(const InvoiceEntity &invoice, InvoiceRowKind kind);
// The three lines as shown: "Invoice No. : 7", "Date: 05-01-2024 13:45",
// "Total:  23.00 SAR ".
QString numberLine(const InvoiceEntity &invoice, InvoiceRowKind kind, const S &s);
QString dateLine(const InvoiceEntity &invoice, const S &s);
QString totalLine(const InvoiceEntity &invoice, InvoiceRowKind kind, const S &s);
} // namespace InvoiceRowText

// The invoices of one tab, in the order given. Rows are painted by
// InvoiceRowDelegate; the display text is the row's lines (for assistive
// technology and tests). A queue's rows also carry each entry's key in the
// store, which names the row's sale from the list to its details screen.
class InvoiceListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { NumberRole = Qt::UserRole + 1, DateRole, TotalRole, EntryKeyRole };
    explicit InvoiceListModel(InvoiceRowKind kind, QObject *parent = nullptr);

    InvoiceRowKind kind() const { return m_kind; }
    // `entryKeys`: one per invoice for a queue's list, empty for the backend's.
    void setInvoices(std::vector<InvoiceEntity> invoices, std::vector<qint64> entryKeys = {});
    // The same from a list that is kept elsewhere too (a state's): shared,
    // not copied.
    void setSharedInvoices(std::shared_ptr<const std::vector<InvoiceEntity>> invoices,
                           std::vector<qint64> entryKeys = {});
    const std::vector<InvoiceEntity> &invoices() const { return *m_invoices; }
    // The key of the row's queue entry; none for a backend row.
    std::optional<qint64> entryKey(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    InvoiceRowKind m_kind;
    std::shared_ptr<const std::vector<InvoiceEntity>> m_invoices = std::make_shared<const std::vector<InvoiceEntity>>();
    std::vector<qint64> m_entryKeys;
};

// Paints one invoice row: an off-white box with a thin white border, 8 units
// of padding and the label-and-value lines; 8 units above and below.
class InvoiceRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit InvoiceRowDelegate(InvoiceRowKind kind, QObject *parent = nullptr);
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    InvoiceRowKind m_kind;
};

// The list of one tab. Return, Enter or Space opens the current row, as a
// click does.
class InvoiceListView : public QListView {
    Q_OBJECT
public:
    explicit InvoiceListView(QWidget *parent = nullptr);

Q_SIGNALS:
    void rowOpened(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace tolvi
