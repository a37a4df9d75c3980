#include "qt_engine.h"

#include "app/orvex_bi_app.h"

#include <QMainWindow>
#include <QMetaObject>
#include <QWindow>

namespace orvex::host {

namespace {

// The application root in a window of its own that becomes a child of the
// host's window. The view is a QMainWindow, as on the other platforms, so
// that dialogs and notices find the same main window.
class QtViewController final : public ViewController
{
public:
    explicit QtViewController(QSize size)
        : m_view(std::make_unique<QMainWindow>())
    {
        // Built in the window: a screen moved into it afterwards would be styled twice.
        m_view->setCentralWidget(new OrvexBiApp(registerPlatformServices(), m_view.get()));
        // Without a frame from the start: a window made as a framed top-level
        // keeps its frame's margins once it is a child, and Qt would then
        // place pop-ups and tooltips off by the caption's height.
        m_view->setWindowFlags(Qt::FramelessWindowHint);
        m_view->resize(size);
        m_view->winId();
    }

    HWND view() const override
    {
        return m_view->windowHandle() ? reinterpret_cast<HWND>(m_view->winId()) : nullptr;
    }

    void embedIn(HWND parent) override
    {
        m_host.reset(QWindow::fromWinId(reinterpret_cast<WId>(parent)));
        m_view->windowHandle()->setParent(m_host.get());
        m_view->show();
    }

    void setNextFrameCallback(std::function<void()> callback) override
    {
        m_nextFrame = std::move(callback);
    }

    void forceRedraw() override
    {
        // Widgets draw when their window is exposed, so a hidden window has no
        // frame to wait for: the first frame is ready once the screen built in
        // the view has been polished and laid out, which the events queued
        // before this one do.
        QMetaObject::invokeMethod(
            m_view.get(),
            [this] {
                if (auto callback = std::exchange(m_nextFrame, {}))
                    callback();
                m_view->update();
            },
            Qt::QueuedConnection);
    }

    void reloadSystemFonts() override
    {
        // Windows tells only top-level windows, and the view is a child now:
        // it gets the message as it would on its own. The application draws
        // with its embedded fonts, so none of its text depends on the change.
        SendMessageW(view(), WM_FONTCHANGE, 0, 0);
    }

    std::optional<LRESULT> handleTopLevelMessage(HWND, UINT message, WPARAM, LPARAM) override
    {
        // Qt keeps its modal dialogs modal among its own windows only: the
        // host's frame can still be closed while one runs its loop, and the
        // view would go from under it. The dialog is brought up instead.
        if (message == WM_CLOSE) {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                modal->activateWindow();
                return 0;
            }
        }
        return std::nullopt;
    }

private:
    // In this order: the view's window is a child of the host's and goes first.
    std::unique_ptr<QWindow> m_host;
    std::unique_ptr<QMainWindow> m_view;
    std::function<void()> m_nextFrame;
};

} // namespace

QtEngine::QtEngine(int &argc, char **argv, std::vector<std::string> arguments)
    : m_application(argc, argv)
    , m_arguments(std::move(arguments))
{
    installApplicationFrame(m_application);
}

std::unique_ptr<ViewController> QtEngine::createViewController(int width, int height)
{
    // Only Qt's Windows platform gives a native window the host can adopt.
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return nullptr;
    const qreal ratio = qApp->devicePixelRatio();
    return std::make_unique<QtViewController>(QSize(qRound(width / ratio), qRound(height / ratio)));
}

void QtEngine::run()
{
    QApplication::exec();
}

} // namespace orvex::host
