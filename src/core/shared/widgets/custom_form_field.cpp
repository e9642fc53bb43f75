// SPDX-License-Identifier: Apache-2.0
#include "core/shared/widgets/custom_form_field.h"

#include "core/helpers/app_vars.h"
#include "core/shared/widgets/text_label.h"
#include "core/state/value_stream.h"
#include "core/utils/app_colors.h"
#include "core/utils/dimensions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvi {

namespace {
// Draws masked text as "*" instead of the platform's bullet.
class StarMaskStyle : public QProxyStyle {
public:
    // Only two hints are replaced: the mask character, and the delay, where 0 hides a typed
    // character at once instead of showing it briefly. Other hints go to the base style.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

// Builds the box with its icon, label, edit and end button, and puts the error line under it.
// Typing goes out through onChanged, while errors come back from the stream through setError().
// The stream may be null, and then no error is shown. The signals are connected before the final
// refresh(), which sets fonts, colours and texts.
CustomFormField::CustomFormField(Tr label, std::function<void(const QString &)> onChanged, TextStream *stream,
                                 Options options, QWidget *parent)
    : QWidget(parent), m_label(std::move(label)), m_onChanged(std::move(onChanged)), m_options(std::move(options)) {
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(4);

    m_box = new QWidget(this);
    // The style sheet set in refresh() selects this name, which keeps the white box and its border
    // off the child widgets.
    m_box->setObjectName(QStringLiteral("formFieldBox"));
    m_box->setAttribute(Qt::WA_StyledBackground, true);
    auto *row = new QHBoxLayout(m_box);
    row->setContentsMargins(12, 6, 8, 6);
    row->setSpacing(8);
    m_startIcon = new QLabel(m_box);
    m_startIcon->setVisible(!m_options.startIconAsset.isEmpty());
    row->addWidget(m_startIcon, 0, Qt::AlignVCenter);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_floatingLabel = new QLabel(m_box);
    column->addWidget(m_floatingLabel);
    m_edit = new QLineEdit(m_box);
    m_edit->setFrame(false);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    auto *star = new StarMaskStyle;
    // setStyle() does not take ownership, so the edit is made the parent and frees the style with
    // itself.
    star->setParent(m_edit);
    m_edit->setStyle(star);
    column->addWidget(m_edit);
    row->addLayout(column, 1);
    m_endButton = new QToolButton(m_box);
    m_endButton->setAutoRaise(true);
    m_endButton->setCursor(Qt::PointingHandCursor);
    m_endButton->setVisible(false);
    row->addWidget(m_endButton, 0, Qt::AlignVCenter);
    outer->addWidget(m_box);

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("fieldError"));
    m_error->setWordWrap(true);
    m_error->setVisible(false);
    outer->addWidget(m_error);

    setMasked(m_options.masked);
    m_edit->installEventFilter(this);
    // textChanged also fires for changes made from code, so setText() on the field runs onChanged
    // too whenever the text differs.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        updateFloating();
        if (m_onChanged)
            m_onChanged(text);
    });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (m_onSubmitted)
            m_onSubmitted();
    });
    if (stream) {
        stream->listen(this, [this](const TextStream &s) { setError(s.error()); });
    }
    refresh();
}

void CustomFormField::setMasked(bool masked) {
    // Stored in the options as well as in the echo mode; isMasked() reads the echo mode.
    m_options.masked = masked;
    m_edit->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

bool CustomFormField::isMasked() const {
    return m_edit->echoMode() == QLineEdit::Password;
}

void CustomFormField::setEndIcon(AppIcon icon, std::function<void()> onTap, Tr accessibleName) {
    m_endIcon = icon;
    m_endName = std::move(accessibleName);
    // Drops the handler of an earlier call. Without this, setting the icon twice would make one
    // tap run both actions.
    m_endButton->disconnect(this);
    connect(m_endButton, &QToolButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    m_endButton->setVisible(true);
    refresh();
}

QString CustomFormField::errorText() const {
    // isVisible() is true only when the parents are shown as well, so the result is empty while
    // the field itself is hidden.
    return m_error->isVisible() ? m_error->text() : QString();
}
QString CustomFormField::text() const {
    return m_edit->text();
}
void CustomFormField::setText(const QString &text) {
    m_edit->setText(text);
}

void CustomFormField::setError(const std::optional<QString> &error) {
    m_error->setText(error.value_or(QString()));
    // Whether there is an error depends on the optional, not on its text: an empty string still
    // shows the line, while no value hides it.
    m_error->setVisible(error.has_value());
    // Assistive tools read the error as part of the edit, and it is cleared along with the label.
    m_edit->setAccessibleDescription(error.value_or(QString()));
}

bool CustomFormField::eventFilter(QObject *watched, QEvent *event) {
    // Focus changes alone can move the label, as an empty field floats it only while focused. The
    // event is then passed on, so the edit still handles it.
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        updateFloating();
    return QWidget::eventFilter(watched, event);
}

void CustomFormField::updateFloating() {
    // The label appears in one place at a time: above the text when the field is focused or
    // filled, otherwise as the placeholder inside the edit.
    const bool floating = m_edit->hasFocus() || !m_edit->text().isEmpty();
    m_floatingLabel->setVisible(floating);
    m_edit->setPlaceholderText(floating ? QString() : m_label());
}

void CustomFormField::refresh() {
    const TextStyle field = CustomTextStyle::kFormFieldTextStyle();
    TextStyle label = m_options.labelStyle ? m_options.labelStyle() : field;
    const int radius = int(std::lround(Dimensions::r10()));
    m_box->setStyleSheet(
        QStringLiteral("#formFieldBox { background: white; border: 1px solid white; border-radius: %1px; }")
            .arg(radius));
    QFont small = label.font;
    // The floating label is three quarters of the label's size but at least 9 pixels: 16 gives 12,
    // while 10 gives 7 and is raised to 9.
    small.setPixelSize(std::max(9, int(label.font.pixelSize() * 0.75)));
    m_floatingLabel->setFont(small);
    QPalette lp = m_floatingLabel->palette();
    lp.setColor(QPalette::WindowText, label.color);
    m_floatingLabel->setPalette(lp);
    m_floatingLabel->setText(m_label());
    QFont input;
    input.setFamilies(field.font.families());
    // The typed text takes its family from the field style but its size from the label style, with
    // 12 pixels as the least.
    input.setPixelSize(std::max(12, label.font.pixelSize()));
    m_edit->setFont(input);
    QPalette ep = m_edit->palette();
    ep.setColor(QPalette::PlaceholderText, label.color);
    m_edit->setPalette(ep);
    const TextStyle err = CustomTextStyle::kTextStyleF12().withColor(AppColors::errorRed);
    applyTextStyle(m_error, err);
    // On mobile the icons scale with the text and stay at 18 or more; elsewhere they are a fixed
    // 22.
    const int iconSize = AppVars::isMobile ? std::max(18, int(std::lround(Dimensions::sp(20)))) : 22;
    if (!m_options.startIconAsset.isEmpty())
        m_startIcon->setPixmap(assetPixmap(m_options.startIconAsset, QSize(iconSize, iconSize), devicePixelRatioF()));
    // The constructor's refresh() runs before an end icon can be set, so the icon and its name are
    // used only once setEndIcon() has stored them.
    if (m_endIcon) {
        m_endButton->setIcon(appIcon(*m_endIcon, AppColors::grey(600), iconSize));
        m_endButton->setIconSize(QSize(iconSize, iconSize));
        m_endButton->setAccessibleName(m_endName());
    }
    m_edit->setAccessibleName(m_label());
    // Run last so that the placeholder picks up the current label text.
    updateFloating();
}

} // namespace tolvi
