// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/widgets/refreshable.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/tr.h"

#include <QLabel>

#include <functional>

namespace tolvi {

// A label whose text follows the interface language and whose style is
// recomputed from the scaled sizes whenever the root refreshes.
class TextLabel : public QLabel, public Refreshable {
    Q_OBJECT
public:
    using StyleFn = std::function<TextStyle()>;

    TextLabel(Tr text, StyleFn style, QWidget *parent = nullptr);

    void setTr(Tr text);
    void setStyleFn(StyleFn style);
    // Cut the text with an ellipsis after this many lines (0 = no limit).
    void setMaxLines(int lines);
    void refresh() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyElide();
    Tr m_text;
    StyleFn m_style;
    int m_maxLines = 0;
};

// Applies a text style (font and colour) to any widget.
void applyTextStyle(QWidget *widget, const TextStyle &style);

} // namespace tolvi
