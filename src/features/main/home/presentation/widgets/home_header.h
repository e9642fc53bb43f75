// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/widgets/refreshable.h"

#include <QFrame>
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;
class QLabel;

namespace tolvi {

class ProductCubit;
class TextLabel;

// The home search box: a white rounded box, one fifteenth of the screen
// height tall, with a magnifier and a borderless field labelled "Search".
// The field edits the home ProductCubit's search text; submitting it (Enter)
// searches; typing alone does not.
class SearchBox : public QFrame, public Refreshable {
    Q_OBJECT
public:
    explicit SearchBox(ProductCubit *cubit, QWidget *parent = nullptr);
    QLineEdit *field() const { return m_field; }
    void refresh() override;

private:
    QPointer<ProductCubit> m_cubit;
    QLabel *m_icon;
    QLineEdit *m_field;
};

// The top of the home screen: the brand word, the settings button (to the
// "More" menu) and the search box; in a column on a phone, in one row of
// two halves on a tablet.
class HomeHeader : public QWidget, public Refreshable {
    Q_OBJECT
public:
    explicit HomeHeader(ProductCubit *cubit, QWidget *parent = nullptr);
    SearchBox *searchBox() const { return m_search; }
    bool isTabletArrangement() const { return m_tablet; }
    void refresh() override;

private:
    void arrange(bool tablet);

    TextLabel *m_brand;
    QToolButton *m_settings;
    SearchBox *m_search;
    bool m_tablet = false;
    bool m_arranged = false;
};

} // namespace tolvi
