#include "app/orvex_bi_app.h"

#include <QApplication>
#include <QMainWindow>

#ifdef Q_OS_WIN
#include "windows_integration.h"

#include <QAbstractNativeEventFilter>

#include <windows.h>

namespace {

// Re-applies the title-bar theme when the user switches Windows between
// light and dark while the program runs.
class TitleBarThemeFilter final : public QAbstractNativeEventFilter
{
public:
    explicit TitleBarThemeFilter(QWidget *window)
        : m_window(window)
    {}
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "windows_generic_MSG")
            return false;
        const auto *msg = static_cast<const MSG *>(message);
        if (orvex::win::isThemeChangeMessage(msg->message, msg->wParam, msg->lParam))
            orvex::win::applyTitleBarTheme(reinterpret_cast<void *>(m_window->winId()));
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace
#endif

int main(int argc, char *argv[])
{
    orvex::tuneHeapForLargeAnswers();
#ifdef Q_OS_WIN
    orvex::win::attachParentConsole();
#endif
    QApplication app(argc, argv);
    orvex::installApplicationFrame(app);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Solvane Orvex BI"));
    // Built in the window: a screen moved into it afterwards would be styled twice.
    window.setCentralWidget(new orvex::OrvexBiApp(orvex::registerPlatformServices(), &window));
    // Logical pixels: Qt scales them by the monitor's DPI.
    window.setGeometry(10, 10, 1280, 720);
#ifdef Q_OS_WIN
    orvex::win::applyTitleBarTheme(reinterpret_cast<void *>(window.winId()));
    TitleBarThemeFilter themeFilter(&window);
    app.installNativeEventFilter(&themeFilter);
#endif
    window.show();
    return app.exec();
}
