// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/utils/process_wide.h"
#include "core/utils/screen_timers.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QTimerEvent>

#include <vector>

namespace tolvi::test {

// A clock moved by hand for the screens' waits: in place as the process's
// ScreenTimers while it lives. A timer started on it fires (its timeout()
// is emitted) when advance() moves the clock to or past its due time, in the
// order of their due times (then of their starts). Timers deleted meanwhile
// are dropped.
class ManualClock final : public ScreenTimers {
public:
    ManualClock() : m_inPlace(this) {}

    void start(QTimer &timer) override {
        stop(&timer);
        m_pending.push_back({QPointer<QTimer>(&timer), m_now + timer.interval(), m_sequence++});
    }

    qint64 now() const { return m_now; }

    bool isPending(const QTimer *timer) const {
        for (const Entry &e : m_pending)
            if (e.timer == timer)
                return true;
        return false;
    }

    // Moves the clock by `ms`, firing what falls due on the way.
    void advance(qint64 ms) {
        const qint64 target = m_now + ms;
        for (;;) {
            auto next = m_pending.end();
            for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
                if (!it->timer || it->due > target)
                    continue;
                if (next == m_pending.end() || it->due < next->due ||
                    (it->due == next->due && it->sequence < next->sequence))
                    next = it;
            }
            if (next == m_pending.end())
                break;
            m_now = next->due;
            QPointer<QTimer> timer = next->timer;
            m_pending.erase(next);
            // Through QTimer's own timer event, so that timeout() carries
            // its private argument: invoking the signal by name hands the
            // receivers a null one (undefined behaviour for any receiver
            // that takes it, as coroutines awaiting the signal do).
            QTimerEvent event(timer->timerId());
            QCoreApplication::sendEvent(timer.data(), &event);
        }
        m_now = target;
    }

private:
    struct Entry {
        QPointer<QTimer> timer;
        qint64 due;
        qint64 sequence;
    };
    void stop(const QTimer *timer) {
        std::erase_if(m_pending, [timer](const Entry &e) { return e.timer == timer; });
    }

    qint64 m_now = 0;
    qint64 m_sequence = 0;
    std::vector<Entry> m_pending;
    ProcessWide<ScreenTimers>::Override m_inPlace;
};

} // namespace tolvi::test
