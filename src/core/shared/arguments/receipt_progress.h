// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>

namespace tolvi {

// The receipt of a sale on its way to paper: the receipt screen tells,
// once, when it has captured the receipt and, with automatic printing,
// printed it (or when it went without getting that far). Whoever opened
// the screen (checkout) waits for it before moving on from the sale, so
// that nothing takes the receipt screen away before its capture.
//
// The other way round, whoever opened it withdraws the receipt when the
// sale turned out not to be kept (a full disk): the screen then closes
// without printing and without ending the sale (the cart stays).
class ReceiptProgress final : public QObject {
    Q_OBJECT
public:
    bool isFinished() const { return m_finished; }
    bool isWithdrawn() const { return m_withdrawn; }
    // The first call tells; later ones do nothing.
    void finish() {
        if (m_finished)
            return;
        m_finished = true;
        Q_EMIT finished();
    }
    // The first call tells; later ones do nothing.
    void withdraw() {
        if (m_withdrawn)
            return;
        m_withdrawn = true;
        Q_EMIT withdrawn();
    }

Q_SIGNALS:
    void finished();
    void withdrawn();

private:
    bool m_finished = false;
    bool m_withdrawn = false;
};

} // namespace tolvi
