// SPDX-License-Identifier: Apache-2.0
#include "features/main/invoices/presentation/widgets/invoice_rows.h"

#include "core/utils/app_colors.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/date_format.h"
#include "generated/s.h"

#include <QKeyEvent>
#include <QPainter>

namespace tolvi {

namespace InvoiceRowText {

// The pending kind takes the offlineNo branch too; only online rows read invoiceId. An absent
// number shows as 1, so a displayed 1 may be a fallback.
QString number(const InvoiceEntity &invoice, InvoiceRowKind kind) {
    if (kind == InvoiceRowKind::online)
        return invoice.invoiceId.value_or(Number(1)).toText();
    return invoice.offlineNo.value_or(QStringLiteral("1"));
}

QString date(const InvoiceEntity &invoice) {
    if (!invoice.invoiceDate)
        return QStringLiteral("00-00-0000");
    return DateExtensions::stringFormat(invoice.invoiceDate->toQDateTime(), DateFormatType::hyphenatedDateTime, true);
}

QString total(const InvoiceEntity &invoice, InvoiceRowKind kind) {
    switch (kind) {
    case InvoiceRowKind::online: {
        // With 20.5 paid and 2.5 remaining the sum is 23 and the text "23.00". If one part is
        // absent, the other stands alone.
        const double sum =
            invoice.totalPay.value_or(Number(0)).toDouble() + invoice.totalRemaining.value_or(Number(0)).toDouble();
        return QString::number(sum, 'f', 2);
    }
    case InvoiceRowKind::offline:
        return QString::number(invoice.totalIncludeTax.value_or(Number(0)).toDouble(), 'f', 2);
    case InvoiceRowKind::pending:
        // The order of the checks matters: front() on an empty list is undefined, so the list must
        // be known to exist and hold an element before its amount is read. Later payments are not
        // added: amounts 10 and 5 show 10.
        if (invoice.listPayment && !invoice.listPayment->empty() && invoice.listPayment->front().paymentAmount)
            return invoice.listPayment->front().paymentAmount->toText();
        return QStringLiteral("0");
    }
    // Reached only by a value outside the three enumerators.
    return {};
}

QString numberLine(const InvoiceEntity &invoice, InvoiceRowKind kind, const S &s) {
    return s.invoiceNo() + QStringLiteral(" : ") + number(invoice, kind);
}

QString dateLine(const InvoiceEntity &invoice, const S &s) {
    return s.invoiceDate() + QStringLiteral(": ") + date(invoice);
}

// The text ends with a space after the currency. data() trims it for the display text but hands it
// over unchanged for TotalRole.
QString totalLine(const InvoiceEntity &invoice, InvoiceRowKind kind, const S &s) {
    return s.invoiceTotal() + QStringLiteral(":  ") + total(invoice, kind) + QLatin1Char(' ') + s.currencySar() +
           QLatin1Char(' ');
}

} // namespace InvoiceRowText

// --- InvoiceListModel

InvoiceListModel::InvoiceListModel(InvoiceRowKind kind, QObject *parent) : QAbstractListModel(parent), m_kind(kind) {}

void InvoiceListModel::setInvoices(std::vector<InvoiceEntity> invoices, std::vector<qint64> entryKeys) {
    setSharedInvoices(std::make_shared<const std::vector<InvoiceEntity>>(std::move(invoices)), std::move(entryKeys));
}

void InvoiceListModel::setSharedInvoices(std::shared_ptr<const std::vector<InvoiceEntity>> invoices,
                                         std::vector<qint64> entryKeys) {
    // m_invoices must not become null, since rowCount(), data() and invoices() dereference it
    // without a check.
    if (!invoices)
        invoices = std::make_shared<const std::vector<InvoiceEntity>>();
    // Both lists change inside one reset, so attached views drop their old indexes before they
    // read the new rows and keys.
    beginResetModel();
    m_invoices = std::move(invoices);
    // The comparison uses the new list, so it must follow the assignment above. Keys belong to
    // invoices by position, so a differing count drops them all: 3 invoices with 2 keys leave
    // none, and entryKey() then answers nullopt for each row.
    m_entryKeys = entryKeys.size() == m_invoices->size() ? std::move(entryKeys) : std::vector<qint64>{};
    endResetModel();
}

std::optional<qint64> InvoiceListModel::entryKey(int row) const {
    if (row < 0 || size_t(row) >= m_entryKeys.size())
        return std::nullopt;
    return m_entryKeys[size_t(row)];
}

int InvoiceListModel::rowCount(const QModelIndex &parent) const {
    // A valid parent is a row of this flat list, and rows have no children.
    return parent.isValid() ? 0 : int(m_invoices->size());
}

QVariant InvoiceListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() < 0 || size_t(index.row()) >= m_invoices->size())
        return {};
    const InvoiceEntity &invoice = (*m_invoices)[size_t(index.row())];
    // Fetched at each call, with no line cached, so the text follows whatever currentS() answers
    // at that moment.
    const S &s = currentS();
    switch (role) {
    case NumberRole: return InvoiceRowText::numberLine(invoice, m_kind, s);
    case DateRole: return InvoiceRowText::dateLine(invoice, s);
    case TotalRole: return InvoiceRowText::totalLine(invoice, m_kind, s);
    case EntryKeyRole:
        // An invalid QVariant stands for "no key", which keeps it distinct from a real key of 0.
        return size_t(index.row()) < m_entryKeys.size() ? QVariant(m_entryKeys[size_t(index.row())]) : QVariant();
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return InvoiceRowText::numberLine(invoice, m_kind, s) + QStringLiteral(", ") +
               InvoiceRowText::dateLine(invoice, s) + QStringLiteral(", ") +
               InvoiceRowText::totalLine(invoice, m_kind, s).trimmed();
    default: return {};
    }
}

// --- InvoiceRowDelegate

namespace {
constexpr int kOuter = 8;   // space above and below a row
constexpr int kPadding = 8; // inside the box
constexpr int kGap = 5;     // before the total

// sizeHint() and paint() both measure with this font. If they used different ones, the lines would
// no longer fit the reserved height.
QFont rowFont() {
    return CustomTextStyle::kTextStyleF12().font;
}
} // namespace

// This kind selects the layout, while the model's own kind selects the text, so a view's model and
// delegate need the same value.
InvoiceRowDelegate::InvoiceRowDelegate(InvoiceRowKind kind, QObject *parent)
    : QStyledItemDelegate(parent), m_kind(kind) {}

QSize InvoiceRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const {
    const int line = QFontMetrics(rowFont()).height();
    // Online rows put number and date on one line. With a line height of 15 they need 16 + 16 + 30
    // + 5 = 67 and the other kinds 82. paint() has to advance by the same amounts.
    const int lines = m_kind == InvoiceRowKind::online ? 2 : 3;
    return {option.rect.width(), 2 * kOuter + 2 * kPadding + lines * line + kGap};
}

void InvoiceRowDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect box = option.rect.adjusted(0, kOuter, 0, -kOuter);
    p->setPen(QPen(Qt::white, 0.5));
    p->setBrush(AppColors::grey(100));
    // A pen is centred on its path, so an inset of half its 0.5 width keeps the border inside the
    // box.
    p->drawRect(QRectF(box).adjusted(0.25, 0.25, -0.25, -0.25));
    const QFont font = rowFont();
    const QFontMetrics fm(font);
    p->setFont(font);
    p->setPen(AppColors::text);
    const QRect inner = box.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const int line = fm.height();
    const Qt::LayoutDirection dir = option.direction;
    // Mirrors the alignment for right-to-left layouts, where AlignLeft becomes AlignRight.
    const Qt::Alignment start = QStyle::visualAlignment(dir, Qt::AlignLeft | Qt::AlignVCenter);
    auto draw = [&](const QRect &r, const QString &text) {
        p->drawText(r, int(start), fm.elidedText(text, Qt::ElideRight, r.width()));
    };
    const QString numberLine = index.data(InvoiceListModel::NumberRole).toString();
    const QString dateLine = index.data(InvoiceListModel::DateRole).toString();
    const QString totalLine = index.data(InvoiceListModel::TotalRole).toString();
    int y = inner.top();
    if (m_kind == InvoiceRowKind::online) {
        // The first line split in two halves: number, then date.
        const int half = inner.width() / 2;
        QRect first(inner.left(), y, half, line);
        // The second part takes the remainder, so an odd width loses no pixel: 101 splits into 50
        // and 51. For right-to-left the two are swapped below, which puts the number on the right.
        QRect second(inner.left() + half, y, inner.width() - half, line);
        if (dir == Qt::RightToLeft)
            std::swap(first, second);
        draw(first, numberLine);
        draw(second, dateLine);
        y += line;
    } else {
        draw(QRect(inner.left(), y, inner.width(), line), numberLine);
        y += line;
        draw(QRect(inner.left(), y, inner.width(), line), dateLine);
        y += line;
    }
    y += kGap;
    draw(QRect(inner.left(), y, inner.width(), line), totalLine);
    if (option.state & QStyle::State_HasFocus) {
        // The focus frame comes last and without a brush; the grey brush set above would otherwise
        // fill it and cover the text. The inset of 1 is half the pen width.
        p->setPen(QPen(AppColors::accent, 2));
        p->setBrush(Qt::NoBrush);
        p->drawRect(QRectF(box).adjusted(1, 1, -1, -1));
    }
    p->restore();
}

// --- InvoiceListView

InvoiceListView::InvoiceListView(QWidget *parent) : QListView(parent) {
    setFrameShape(QFrame::NoFrame);
    // This holds because sizeHint() ignores the index: font, kind and width are the same for each
    // row of a view. A height that varied by row would need this switched off.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    connect(this, &QListView::clicked, this, [this](const QModelIndex &index) { Q_EMIT rowOpened(index.row()); });
}

void InvoiceListView::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // With a current row the key stops here, so the base class does not act on it as well.
        // Without one it goes on to the base class.
        if (currentIndex().isValid()) {
            Q_EMIT rowOpened(currentIndex().row());
            event->accept();
            return;
        }
        break;
    default: break;
    }
    QListView::keyPressEvent(event);
}

} // namespace tolvi
