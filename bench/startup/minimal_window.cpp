// SPDX-License-Identifier: Apache-2.0
// The yardstick for start-up: a minimal Qt Widgets program that opens one
// window and prints "first frame" once it has been drawn.

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <cstdio>

namespace {
class Window : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *e) override {
        QLabel::paintEvent(e);
        if (!m_done) {
            m_done = true;
            std::printf("first frame\n");
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QApplication::quit);
        }
    }

private:
    bool m_done = false;
};
} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    Window w(QStringLiteral("hello"));
    w.resize(1280, 800);
    w.show();
    return QApplication::exec();
}
