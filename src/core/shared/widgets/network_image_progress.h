// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

#include <optional>

namespace tolvi {

class Spinner;

// The progress of a picture being downloaded: a centred accent spinner that
// shows loaded / expected when the expected size is known and not smaller
// than what was loaded, and spins otherwise.
class NetworkImageProgress : public QWidget {
    Q_OBJECT
public:
    explicit NetworkImageProgress(QWidget *parent = nullptr);
    // expected < 0 means unknown.
    void setProgress(qint64 loaded, qint64 expected);
    static std::optional<double> fractionOf(qint64 loaded, qint64 expected);
    Spinner *spinner() const { return m_spinner; }

private:
    Spinner *m_spinner;
};

} // namespace tolvi
