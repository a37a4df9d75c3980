// A second yardstick: the bare window with one line of text in it, so that it
// pays what any window showing text pays at start-up (the system's font
// configuration read, a font face opened), and nothing else.
#include "first_frame.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Texto"));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Entrar na sua conta"), &window));
    window.setGeometry(10, 10, 1280, 720);
    FirstFrameReporter reporter(&window);
    window.show();
    return app.exec();
}
