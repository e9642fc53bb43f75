// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/widgets/refreshable.h"
#include "core/utils/tr.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace tolvi {

class TextLabel;

// A row of a label at the start and a value at the end (both accent,
// semi-bold, the value on at most two lines) followed by the riyal sign.
class TextCart : public QWidget, public Refreshable {
    Q_OBJECT
public:
    TextCart(Tr label, Tr value, QWidget *parent = nullptr);
    void setLabel(Tr label);
    void setValue(Tr value);
    QString labelText() const;
    QString valueText() const;
    void refresh() override;

private:
    TextLabel *m_label;
    TextLabel *m_value;
    QLabel *m_sign;
};

// A one-line amount field: white fill, rounded accent outline, an optional
// label and an optional trailing action (bold text). Every change of the
// text is passed on; Return runs the trailing action when there is one.
class PaymentTestField : public QWidget, public Refreshable {
    Q_OBJECT
public:
    PaymentTestField(Tr label, std::function<void(const QString &)> onChanged, QWidget *parent = nullptr);
    // The trailing action: its text and what it does.
    void setAction(Tr text, std::function<void()> onAction);
    QLineEdit *edit() const { return m_edit; }
    QToolButton *actionButton() const { return m_action; }
    // The accessible name of a field without a visible label.
    void setAccessibleLabel(Tr name);
    void refresh() override;

private:
    Tr m_label;
    Tr m_accessibleLabel;
    Tr m_actionText;
    QLineEdit *m_edit;
    QToolButton *m_action = nullptr;
    std::function<void()> m_onAction;
};

// One payment-method tab ("Card", "Cash"): an icon and a label; the selected
// tab has a white label over an accent indicator.
class MethodTab : public QAbstractButton, public Refreshable {
    Q_OBJECT
public:
    enum class Icon { CreditCard, Banknote };
    MethodTab(Icon icon, Tr label, QWidget *parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;
    void refresh() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override {} // the screen decides

private:
    Icon m_icon;
    Tr m_label;
    bool m_selected = false;
};

} // namespace tolvi
