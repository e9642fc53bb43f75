// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/printing/ui/print_service.h"
#include "core/utils/notifier.h"
#include "core/utils/process_wide.h"
#include "support/manual_clock.h"

#include <QImage>
#include <QPainter>

#include <functional>
#include <vector>

namespace tolvi::test {

// Takes the documents handed to the print service instead of printing them,
// in place as the process's service while it lives. Each call is answered
// with `answer`; `onPrint` runs at each call (to note the clock, say).
class FakePrintService final : public PrintService {
public:
    FakePrintService() : m_inPlace(this) {}

    QCoro::Task<PrintResult> print(PrintDocument document, QWidget *) override {
        documents.push_back(document);
        if (onPrint)
            onPrint();
        co_return answer;
    }

    // The page of document `i` drawn as the printer would, at one pixel per
    // point.
    QImage page(size_t i) const {
        const PrintDocument &d = documents.at(i);
        QImage image(d.pageSize.sizePoints(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        d.drawPage(p, 0);
        return image;
    }

    std::vector<PrintDocument> documents;
    PrintResult answer{PrintOutcome::Printed, QStringLiteral("receipt"), QString()};
    std::function<void()> onPrint;

private:
    ProcessWide<PrintService>::Override m_inPlace;
};

// Records the notifications shown, colour included.
class ColourNotifier final : public Notifier {
public:
    struct Shown {
        NotificationKind kind;
        QString title;
        QString message;
        QColor colour;
    };
    ColourNotifier() : m_inPlace(this) {}
    void show(NotificationKind kind, const QString &title, const QString &message, const QColor &colour) override {
        shown.push_back({kind, title, message, colour});
    }
    std::vector<Shown> shown;

private:
    ProcessWide<Notifier>::Override m_inPlace;
};

// For the tests of when a screen prints: the manual clock its timers run
// on, the print service noting that clock's time at each print, and the
// notifier, all in place while it lives.
struct TimedPrinting {
    TimedPrinting() {
        printer.onPrint = [this] { printTimes.push_back(clock.now()); };
    }
    TimedPrinting(const TimedPrinting &) = delete;
    TimedPrinting &operator=(const TimedPrinting &) = delete;

    ManualClock clock;
    FakePrintService printer;
    ColourNotifier notes;
    std::vector<qint64> printTimes;
};

} // namespace tolvi::test
