// Orvex BI's start-up as the desktop program does it (host/main.cpp without
// the Windows-only parts), up to the login window's first frame.
#include "app/orvex_bi_app.h"
#include "first_frame.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    orvex::tuneHeapForLargeAnswers();
    QApplication app(argc, argv);
    orvex::installApplicationFrame(app);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Solvane Orvex BI"));
    // Built in the window: a screen moved into it afterwards would be styled twice.
    window.setCentralWidget(new orvex::OrvexBiApp(orvex::registerPlatformServices(), &window));
    window.setGeometry(10, 10, 1280, 720);
    FirstFrameReporter reporter(&window);
    window.show();
    return app.exec();
}
