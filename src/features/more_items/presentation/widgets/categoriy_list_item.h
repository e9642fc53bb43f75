// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/helpers/network_image_loader.h"
#include "core/shared/widgets/refreshable.h"

#include <QAbstractButton>
#include <QUrl>
#include <QWidget>

namespace tolvi {

class TextLabel;

// A network picture clipped to an oval, cropped to fill it: a progress
// indicator while it loads, a red error mark (size 50) when it cannot be
// loaded.
class OvalPicture : public QWidget {
    Q_OBJECT
public:
    explicit OvalPicture(QWidget *parent = nullptr);
    void setUrl(const QUrl &url);
    const QUrl &url() const { return m_url; }
    NetworkImageLoader::Status status() const { return m_picture.status; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void sync();
    QUrl m_url;
    NetworkImageLoader::Picture m_picture;
    int m_spin = 0;
};

// One built-in category: its oval picture, 10 units of space and its name.
// Tapping it runs `onTap`.
class CategoriyListItem : public QAbstractButton, public Refreshable {
    Q_OBJECT
public:
    CategoriyListItem(QUrl image, QString name, QWidget *parent = nullptr);
    OvalPicture *picture() const { return m_picture; }
    QString name() const { return m_name; }
    void refresh() override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    OvalPicture *m_picture;
    TextLabel *m_label;
};

} // namespace tolvi
