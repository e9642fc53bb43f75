// SPDX-License-Identifier: Apache-2.0
#include "features/product/presentation/widgets/specs_list.h"

#include "core/shared/widgets/key_activation.h"
#include "core/shared/widgets/text_label.h"
#include "core/utils/app_colors.h"
#include "core/utils/custom_text_style.h"
#include "features/product/presentation/manager/price_text.h"
#include "features/product/presentation/manager/product_cubit.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace tolvi {

// --- SectionHeaderRow

SectionHeaderRow::SectionHeaderRow(const SpecificationEntity &group, bool large, QWidget *parent)
    : QWidget(parent), m_group(group), m_large(large) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    m_name = new TextLabel(
        Tr(group.name.value_or(QString())),
        [large] { return CustomTextStyle::numbered(large ? 18 : 16).withWeight(700); }, this);
    m_name->setObjectName(QStringLiteral("groupName"));
    m_name->setWordWrap(true);
    // The text lambda below runs with whichever lookup it is handed, so it captures this string by
    // value: the constructor's locals are gone by then. A group without a number leaves the count
    // empty.
    const QString count = group.numberCanAdded ? group.numberCanAdded->toText() : QString();
    m_choose = new TextLabel(
        [count](const S &s) { return s.productChoose() + QLatin1Char(' ') + count; },
        [large] { return CustomTextStyle::numbered(large ? 14 : 12).withColor(AppColors::grey(700)); }, this);
    m_choose->setObjectName(QStringLiteral("groupChoose"));
    texts->addWidget(m_name);
    texts->addWidget(m_choose);
    row->addLayout(texts, 1);
    m_badge = new QLabel(this);
    m_badge->setObjectName(QStringLiteral("groupBadge"));
    m_badge->setAlignment(Qt::AlignCenter);
    row->addWidget(m_badge, 0, Qt::AlignVCenter);
    // The badge text and both alignments are set in refresh() alone, which needs the three labels
    // to exist already.
    refresh();
}

void SectionHeaderRow::refresh() {
    // Names often start with Latin letters: align them to the start edge of
    // the screen, not of their own text.
    const Qt::Alignment start =
        Qt::AlignAbsolute | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    // Qt mirrors AlignLeft and AlignRight for right-to-left text unless AlignAbsolute is set.
    // Without that flag the side chosen above could be swapped once more.
    m_name->setAlignment(start | Qt::AlignVCenter);
    m_choose->setAlignment(start | Qt::AlignVCenter);
    // An explicit true is needed for "Required"; any other state of the field shows "Optional".
    const bool required = m_group.required == true;
    m_badge->setText(required ? currentS().productRequired() : currentS().productOptional());
    m_badge->setFont(CustomTextStyle::numbered(m_large ? 13 : 11).withWeight(600).font);
    m_badge->setStyleSheet(QStringLiteral("QLabel { background: black; color: %1; border-radius: 10px;"
                                          " padding: 3px 10px; }")
                               .arg(AppColors::lightGrey.name()));
}

// The alignments are stored as absolute sides, so they don't follow a change of layout direction
// by themselves and have to be worked out again.
void SectionHeaderRow::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        refresh();
}

// --- OptionRow

namespace {

// What assistive technology sees of an option row: a radio button in a
// single-choice group, a check box otherwise, checked when chosen; its
// Press and Toggle actions choose the option as a click does (the row
// records nothing by itself).
class OptionRowAccessible : public QAccessibleWidget {
public:
    explicit OptionRowAccessible(OptionRow *row)
        : QAccessibleWidget(row, row->isSingleChoice() ? QAccessible::RadioButton : QAccessible::CheckBox) {}
    // The cast holds because the factory below creates this interface for tolvi::OptionRow objects
    // and no others.
    OptionRow *row() const { return static_cast<OptionRow *>(widget()); }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = row()->isChecked();
        return s;
    }
    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
    void doAction(const QString &name) override {
        if (!row()->isEnabled())
            return;
        // click() emits clicked, which leads through OptionRow::onClicked to the cubit. The
        // checked state reported by state() changes once sync() has run.
        if (name == pressAction() || name == toggleAction())
            row()->click();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {QStringLiteral("Space")}; }
};

// Qt asks installed factories by class name, namespace included. Null means "not mine" and lets Qt
// go on looking.
QAccessibleInterface *optionRowAccessible(const QString &className, QObject *object) {
    if (className == QLatin1String("tolvi::OptionRow") && object && object->isWidgetType())
        return new OptionRowAccessible(static_cast<OptionRow *>(object));
    return nullptr;
}

} // namespace

OptionRow::OptionRow(ProductCubit *cubit, int groupIndex, SpecificationDetailEntity option, bool single, bool large,
                     QWidget *parent)
    : QAbstractButton(parent), m_cubit(cubit), m_group(groupIndex), m_option(std::move(option)), m_single(single),
      m_large(large) {
    // The initialiser of a local static runs once per process, so the first row built installs the
    // factory and later rows skip it.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(optionRowAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    // Checkable gives the row a checked state to show, but a click doesn't flip it, since
    // nextCheckState() is empty. sync() sets it from the cubit.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    activateOnEnter(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &OptionRow::onClicked);
    // Rows sharing a cubit hear the same signal, so when one radio option is chosen the one chosen
    // before can drop its mark too.
    if (m_cubit)
        connect(m_cubit, &ProductCubit::choiceChanged, this, &OptionRow::sync);
    refresh();
    sync();
}

QString OptionRow::priceLabel() const {
    return PriceText::optionLabel(m_option.price, currentS());
}

QSize OptionRow::sizeHint() const {
    const QFontMetrics fm(font());
    // The height is the font's plus 16, but at least 44: a font 20 high gives 36 and so 44, one 32
    // high gives 48. The Fixed vertical policy holds the row to it.
    return {200, std::max(fm.height() + 16, 44)};
}

void OptionRow::refresh() {
    setFont(CustomTextStyle::numbered(m_large ? 16 : 14).withWeight(600).font);
    setText(m_option.name.value_or(QString()));
    const QString price = priceLabel();
    // The price is painted by hand and is no part of text(), so it is added here for assistive
    // technology to read.
    setAccessibleName(price.isEmpty() ? text() : text() + QLatin1Char(' ') + price);
    updateGeometry();
    update();
}

void OptionRow::sync() {
    if (m_cubit) {
        const bool chosen = m_cubit->isChosen(m_group, m_option);
        // Compared first, so that a choice elsewhere that leaves this row as it was sends no
        // accessibility event.
        if (chosen != isChecked()) {
            setChecked(chosen);
            QAccessible::State changed;
            // This flag says which part of the state changed, not its new value. setChecked()
            // comes first so that a reader asking for the state gets the new one.
            changed.checked = true;
            QAccessibleStateChangeEvent event(this, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
    update();
}

void OptionRow::onClicked() {
    if (!m_cubit)
        return;
    // The row records nothing here. A check box inverts what the cubit holds rather than the row's
    // own mark, and the mark follows through choiceChanged and sync().
    if (m_single)
        m_cubit->chooseRadio(m_group, m_option);
    else
        m_cubit->setChecked(m_option, !m_cubit->isChecked(m_option));
}

// Places the parts from the end of the row inwards: indicator, price, then the name in what is
// left. With a row 200 wide and a price text of 40, left to right, the indicator starts at 175,
// the price area at 119 and the name runs from 4 for 107 pixels, leaving 8 before the price.
void OptionRow::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRect r = rect();
    const int indicator = 20;
    // The indicator at the end.
    QRect box(r.right() - indicator - 4, r.center().y() - indicator / 2, indicator, indicator);
    if (rtl)
        box.moveLeft(r.left() + 4);
    p.setPen(QPen(AppColors::accent, 2));
    if (m_single) {
        p.setBrush(Qt::NoBrush);
        // The 2-pixel pen is centred on the outline, so the shape is drawn one pixel inside the
        // box to keep the stroke from spilling out.
        p.drawEllipse(box.adjusted(1, 1, -1, -1));
        if (isChecked()) {
            p.setPen(Qt::NoPen);
            p.setBrush(AppColors::accent);
            p.drawEllipse(box.adjusted(5, 5, -5, -5));
        }
    } else {
        p.setBrush(isChecked() ? AppColors::accent : QColor(Qt::transparent));
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 3, 3);
        if (isChecked()) {
            QPen tick(Qt::white, 2);
            tick.setCapStyle(Qt::RoundCap);
            p.setPen(tick);
            // The tick lives in a 12 by 12 square inside the box: from (0, 6) down to (4.8, 12)
            // and up to (12, 0), relative to its corner.
            const QRectF b = box.adjusted(4, 4, -4, -4);
            p.drawPolyline(QList<QPointF>{
                {b.left(), b.center().y()}, {b.left() + b.width() * 0.4, b.bottom()}, {b.right(), b.top()}});
        }
    }
    // The price label before the indicator.
    const QString price = priceLabel();
    const QFontMetrics fm(font());
    // The extra 8 pixels leave 4 on each side of the centred text. With no price the area has no
    // width and the name gains the room.
    int priceWidth = price.isEmpty() ? 0 : fm.horizontalAdvance(price) + 8;
    QRect priceRect(box.left() - 8 - priceWidth, r.top(), priceWidth, r.height());
    if (rtl)
        priceRect.moveLeft(box.right() + 8);
    p.setFont(font());
    p.setPen(AppColors::text);
    if (!price.isEmpty())
        p.drawText(priceRect, Qt::AlignCenter, price);
    // The name at the start.
    QRect nameRect(r.left() + 4, r.top(), std::max(0, priceRect.left() - r.left() - 12), r.height());
    // Mirrored, the name starts 8 pixels after the price. The width is held at zero or more, as a
    // very narrow row would make it negative.
    if (rtl)
        nameRect = QRect(priceRect.right() + 8, r.top(), std::max(0, r.right() - priceRect.right() - 12), r.height());
    // visualAlignment turns AlignLeft into AlignRight in a right-to-left layout; a name too long
    // for its area is cut with an ellipsis.
    p.drawText(nameRect, QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter),
               fm.elidedText(text(), Qt::ElideRight, nameRect.width()));
    if (hasFocus()) {
        p.setPen(QPen(AppColors::text, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), 6, 6);
    }
}

// --- SpecsList

SpecsList::SpecsList(ProductCubit *cubit, ErrorShown errorShown, bool large, QWidget *parent)
    : QWidget(parent), m_cubit(cubit), m_errorShown(std::move(errorShown)) {
    setObjectName(QStringLiteral("specsList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The conditional yields a temporary vector, kept alive by this reference until the
    // constructor ends. Without a cubit it is empty and the list has no rows. Rows are built here
    // once; refresh() doesn't rebuild them.
    const auto &groups = cubit ? cubit->groups() : std::vector<SpecificationEntity>{};
    for (int g = 0; g < int(groups.size()); ++g) {
        const SpecificationEntity &group = groups[size_t(g)];
        column->addSpacing(12);
        auto *header = new SectionHeaderRow(group, large, this);
        header->setObjectName(QStringLiteral("groupHeader_%1").arg(g));
        column->addWidget(header);
        column->addSpacing(10);
        const bool single = ProductCubit::isSingleChoice(group);
        // A group without details still gets its header, with no rows below it.
        if (group.specificationDetails) {
            int k = 0;
            for (const SpecificationDetailEntity &option : *group.specificationDetails) {
                auto *tile = new OptionRow(cubit, g, option, single, large, this);
                tile->setObjectName(QStringLiteral("option_%1_%2").arg(g).arg(k));
                // Each row gets its error label up front, hidden, so that updateErrors() has just
                // to switch its visibility.
                auto *error = new TextLabel(
                    &S::productFieldRequired,
                    [] { return CustomTextStyle::kTextStyleF12().withColor(AppColors::errorRed); }, this);
                error->setObjectName(QStringLiteral("optionError_%1_%2").arg(g).arg(k));
                error->hide();
                column->addWidget(tile);
                column->addWidget(error);
                // The group and option indexes are the key that row() searches by and errorShown
                // is asked with. The pointers don't own: both widgets are children of the list and
                // go with it.
                m_rows.append(Row{g, k, tile, error});
                ++k;
            }
        }
        column->addSpacing(12);
    }
    updateErrors();
}

// Gives null when no row has this pair of indexes, so callers must check the result.
OptionRow *SpecsList::row(int group, int option) const {
    for (const Row &r : m_rows)
        if (r.group == group && r.option == option)
            return r.tile;
    return nullptr;
}

void SpecsList::updateErrors() {
    for (const Row &r : std::as_const(m_rows)) {
        // An empty errorShown function counts as "no errors"; calling it unchecked would throw.
        const bool shown = m_errorShown && m_errorShown(r.group, r.option);
        r.error->setVisible(shown);
        // The error belongs to its row: assistive technology reads it with
        // the row.
        r.tile->setAccessibleDescription(shown ? r.error->text() : QString());
    }
}

// The accessible descriptions are copies of the error text, so they are written again here to pick
// up a changed text.
void SpecsList::refresh() {
    updateErrors();
}

} // namespace tolvi
