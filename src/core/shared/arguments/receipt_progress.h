// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>

namespace tolvi {

// The receipt of a sale on its way to paper: the receipt screen tells,
// once, when it has captured the receipt and, with automatic printing,
// printed it (or when it went without getting that far). Whoever opened
// the screen (checkout) waits for it before moving on from the sale, so
// that nothing takes the receipt screen away before its capture.
class ReceiptProgress final : public QObject {
    Q_OBJECT
public:
    bool isFinished() const { return m_finished; }
    // The first call tells; later ones do nothing.
    void finish() {
        if (m_finished)
            return;
        m_finished = true;
        Q_EMIT finished();
    }

Q_SIGNALS:
    void finished();

private:
    bool m_finished = false;
};

} // namespace tolvi
