// The yardstick for the start-up of Orvex BI: a bare Qt Widgets window of the
// same size, shown as soon as the application object exists.
#include "first_frame.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setGeometry(10, 10, 1280, 720);
    FirstFrameReporter reporter(&window);
    window.show();
    return app.exec();
}
