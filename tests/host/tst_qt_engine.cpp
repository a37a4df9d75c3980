/*
 * Checks how a real Qt view behaves inside the host's native window: its size, when it appears,
 * where pop-ups open, where the keyboard goes and what closing does under a modal dialog. main()
 * builds one QtEngine and stores it in s_engine before the tests run, and the factory from views()
 * reads that pointer whenever a HostWindow asks for a view. Tests that inspect the view take the
 * host window's child and map that handle back to a widget with viewWidget().
 */
#include "qt_engine.h"
#include "windows_test_support.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QTest>
#include <QWindow>

using namespace orvex::host;
using namespace orvex::test;

namespace {

QtEngine *s_engine = nullptr;

QMainWindow *viewWidget(HWND view)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<QMainWindow *>(widget)) {
            // winId() creates a native window for a widget that has none, so windowHandle() is
            // tested first to keep the search free of side effects.
            if (window->windowHandle() && reinterpret_cast<HWND>(window->winId()) == view)
                return window;
        }
    }
    return nullptr;
}

} // namespace

// Qt's views in the host's window, on Qt's Windows platform.
class TestQtEngine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void theApplicationFillsTheClientArea();
    void shownWhenTheFirstFrameIsReady();
    void popupsArePlacedOnTheView();
    void activationGivesTheViewTheKeyboard();
    void closingWaitsForAModalDialog();

private:
    ViewControllerFactory views()
    {
        // Captures nothing and looks s_engine up at call time, so the pointer has to be set by
        // then.
        return [](int width, int height) {
            return s_engine->createViewController(width, height);
        };
    }
};

void TestQtEngine::initTestCase()
{
    QVERIFY2(windowsCanBeCreated(), "needs a display (Wine: an X server, e.g. Xvfb)");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
}

void TestQtEngine::theApplicationFillsTheClientArea()
{
    HostWindow window(WindowsApi::system(), views());
    QVERIFY(window.create(kWindowTitle, {10, 10}, {1280, 720}));
    HWND view = GetWindow(window.handle(), GW_CHILD);
    QVERIFY(view);
    QMainWindow *widget = viewWidget(view);
    QVERIFY(widget);
    QVERIFY(widget->findChild<QWidget *>(QStringLiteral("orvexBiApp")));
    QVERIFY(GetWindowLongPtrW(view, GWL_STYLE) & WS_CHILD);
    RECT client{};
    GetClientRect(window.handle(), &client);
    RECT viewRect{};
    GetClientRect(view, &viewRect);
    QCOMPARE(QSize(viewRect.right, viewRect.bottom), QSize(client.right, client.bottom));
    // Qt sees the view at the size Windows gave it.
    const qreal ratio = widget->devicePixelRatioF();
    // Widget sizes are in device-independent units: at a ratio of 1.5, a client area 1200 pixels
    // wide is a widget width of 800.
    QCOMPARE(qRound(widget->width() * ratio), int(client.right));
}

void TestQtEngine::shownWhenTheFirstFrameIsReady()
{
    HostWindow window(WindowsApi::system(), views());
    QVERIFY(window.create(kWindowTitle, {10, 10}, {1280, 720}));
    // The test has not run the event loop yet, so the window must still be hidden; QTRY_VERIFY
    // then runs it until the window shows or the wait times out.
    QVERIFY(!IsWindowVisible(window.handle()));
    QTRY_VERIFY(IsWindowVisible(window.handle()));
}

void TestQtEngine::popupsArePlacedOnTheView()
{
    HostWindow window(WindowsApi::system(), views());
    QVERIFY(window.create(kWindowTitle, {10, 10}, {1280, 720}));
    QTRY_VERIFY(IsWindowVisible(window.handle()));
    HWND view = GetWindow(window.handle(), GW_CHILD);
    QMainWindow *widget = viewWidget(view);
    QVERIFY(widget);

    // Where Qt puts a pop-up for a point of the view, and where that point is.
    const qreal ratio = widget->devicePixelRatioF();
    const QPoint global = widget->mapToGlobal(QPoint(100, 40));
    // Scaled by hand to client pixels, then moved to the screen by Windows: at 1.5, (100, 40)
    // becomes (150, 60) before the view's origin is added.
    POINT native{LONG(qRound(100 * ratio)), LONG(qRound(40 * ratio))};
    ClientToScreen(view, &native);
    QVERIFY2((QPoint(qRound(global.x() * ratio), qRound(global.y() * ratio)) -
              QPoint(native.x, native.y))
                     .manhattanLength() <= 2,
             "a pop-up opens where its widget is, not off by the frame");
}

void TestQtEngine::activationGivesTheViewTheKeyboard()
{
    HostWindow window(WindowsApi::system(), views());
    QVERIFY(window.create(kWindowTitle, {10, 10}, {1280, 720}));
    QTRY_VERIFY(IsWindowVisible(window.handle()));
    HWND view = GetWindow(window.handle(), GW_CHILD);
    // Focus is taken away first, so that the check below can only pass if activation hands it to
    // the view.
    SetFocus(nullptr);
    SendMessageW(window.handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    QCOMPARE(GetFocus(), view);
    // SendMessageW has already returned from the handler, but Qt learns of focus changes through
    // its event queue, so this check waits.
    QTRY_COMPARE(QGuiApplication::focusWindow(), viewWidget(view)->windowHandle());
}

void TestQtEngine::closingWaitsForAModalDialog()
{
    HostWindow window(WindowsApi::system(), views());
    QVERIFY(window.create(kWindowTitle, {10, 10}, {1280, 720}));
    QTRY_VERIFY(IsWindowVisible(window.handle()));
    HWND handle = window.handle();
    QMainWindow *widget = viewWidget(GetWindow(handle, GW_CHILD));
    QVERIFY(widget);
    auto *dialog = new QDialog(widget);
    dialog->setModal(true);
    dialog->show();
    QTRY_COMPARE(QApplication::activeModalWidget(), dialog);

    // The dialog's loop would go on without its view.
    SendMessageW(handle, WM_CLOSE, 0, 0);
    QVERIFY(IsWindow(handle));

    dialog->reject();
    QTRY_VERIFY(!QApplication::activeModalWidget());
    SendMessageW(handle, WM_CLOSE, 0, 0);
    QVERIFY(!IsWindow(handle));
}

int main(int argc, char *argv[])
{
    // Native views exist only on Qt's Windows platform, not the offscreen one
    // the rest of the suite runs on.
    qputenv("QT_QPA_PLATFORM", "windows");
    QtEngine engine(argc, argv, {});
    s_engine = &engine;
    TestQtEngine test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qt_engine.moc"
