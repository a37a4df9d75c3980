#include "app/orvex_bi_app.h"

#ifdef Q_OS_WIN
#include "qt_engine.h"
#else
#include <QApplication>
#include <QMainWindow>
#endif

int main(int argc, char *argv[])
{
    orvex::tuneHeapForLargeAnswers();
#ifdef Q_OS_WIN
    using namespace orvex::host;
    return runHost(WindowsApi::system(), [&argc, argv](std::vector<std::string> arguments) {
        return std::make_unique<QtEngine>(argc, argv, std::move(arguments));
    });
#else
    QApplication app(argc, argv);
    orvex::installApplicationFrame(app);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Solvane Orvex BI"));
    // Built in the window: a screen moved into it afterwards would be styled twice.
    window.setCentralWidget(new orvex::OrvexBiApp(orvex::registerPlatformServices(), &window));
    // Logical pixels: Qt scales them by the monitor's DPI.
    window.setGeometry(10, 10, 1280, 720);
    window.show();
    return app.exec();
#endif
}
