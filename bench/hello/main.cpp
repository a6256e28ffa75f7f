// The floor of the start-up benchmark (bench/startup): the least a Qt Widgets program does to
// show Chinese text, one label in the desktop program's Ming face through the same font
// substitution, ended right after its first paint as `orvane --quit-after-first-paint` is.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include "ui/WindowKit.h"

namespace {

// Lets the label's first paint finish, then ends the event loop.
class FirstPaintQuit : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    orv::ui::installFontSubstitutions();
    QLabel label(QStringLiteral("紫微斗數排盤"));
    label.setFont(orv::ui::ming(12));
    FirstPaintQuit quit;
    label.installEventFilter(&quit);
    label.show();
    return app.exec();
}
