/*
 * Drives HostWindow with real Windows messages and checks the native window, the view inside it
 * and the Windows calls it makes. RecordingApi notes selected calls and passes them on, except
 * that the test chooses the DPI and title bar attributes are only noted; ViewRecord shows what
 * happened to the view. The usual course is to prepare both records, create the window, send a
 * message or run nextFrame, and compare. The window works with both records, so they are declared
 * before it and destroyed after it.
 */
#include "host_window.h"
#include "windows_test_support.h"

#include <QTest>

#include <vector>

using namespace orvex::host;
using namespace orvex::test;

namespace {

// One setWindowAttribute call. The value is a copy, as the pointer handed over need not outlive
// the call.
struct AttributeCall
{
    HWND window;
    DWORD attribute;
    BOOL value;
};

// One setWindowPos call. The rectangle is built from position and size as they were passed, not
// from edges as in a RECT.
struct PositionCall
{
    HWND window;
    QRect rect;
    UINT flags;
};

// Global because the function that fills it is called through a plain pointer and cannot capture
// anything. It keeps its content between rows, so a test clears it first.
std::vector<HWND> s_nonClientScaled;

// Called through the address that procedureAddress returns, so its signature and calling
// convention must match those of the function it replaces.
BOOL WINAPI recordNonClientScaling(HWND window)
{
    s_nonClientScaled.push_back(window);
    return TRUE;
}

// The real Windows calls, with the monitor's DPI chosen by the test and the
// calls it cannot see from outside recorded.
struct RecordingApi
{
    WindowsApi api = WindowsApi::system();
    unsigned dpi = 96;
    std::vector<QPoint> dpiQueries;
    std::vector<QRect> created;
    std::vector<AttributeCall> attributes;
    std::vector<PositionCall> positions;
    std::vector<std::pair<std::wstring, std::string>> lookups;

    RecordingApi()
    {
        api.dpiOfMonitorNearest = [this](POINT point) {
            dpiQueries.emplace_back(point.x, point.y);
            return dpi;
        };
        // The real call is copied into the lambda before the entry is overwritten. Calling
        // api.createWindow from inside would come back here without end.
        api.createWindow = [this, real = api.createWindow](const wchar_t *className,
                                                           const wchar_t *title,
                                                           DWORD style,
                                                           WindowPlacement placement,
                                                           HINSTANCE instance,
                                                           void *creationData) {
            created.emplace_back(placement.x, placement.y, placement.width, placement.height);
            return real(className, title, style, placement, instance, creationData);
        };
        // Not passed on to Windows. The value is read as a BOOL whatever size the caller gives, so
        // an attribute of another type would need its own case here.
        api.setWindowAttribute = [this](HWND window, DWORD attribute, const void *value, DWORD) {
            attributes.push_back({window, attribute, *static_cast<const BOOL *>(value)});
            return S_OK;
        };
        // Noted before the real call, because that call sends messages to the window, and a call
        // made while handling them belongs after this one.
        api.setWindowPos =
            [this, real = api.setWindowPos](HWND window, int x, int y, int w, int h, UINT flags) {
                positions.push_back({window, QRect(x, y, w, h), flags});
                return real(window, x, y, w, h, flags);
            };
        api.procedureAddress = [this, real = api.procedureAddress](const wchar_t *module,
                                                                   const char *name) {
            lookups.emplace_back(module, name);
            return real(module, name);
        };
    }
    // The recorders capture this, so a copy's calls would be noted in the first object.
    RecordingApi(const RecordingApi &) = delete;
    RecordingApi &operator=(const RecordingApi &) = delete;
};

QSize clientSize(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    return {int(rect.right - rect.left), int(rect.bottom - rect.top)};
}

// A QRect built from two points includes both, while right and bottom of a RECT lie one past the
// end, hence the minus 1. Left 40 and right 840 give a width of 800.
QRect windowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

// Asks Windows by module and class name, so the answer does not depend on which window object
// registered the class.
bool classRegistered()
{
    WNDCLASSEXW info{};
    // Windows reads the size to know which form of the structure it was given, so it is set before
    // the call.
    info.cbSize = sizeof info;
    return GetClassInfoExW(GetModuleHandleW(nullptr), HostWindow::kClassName, &info) != FALSE;
}

const std::wstring kTitle = L"Solvane Orvex BI";
// Origin and size for 96 DPI, the default of RecordingApi, at which they are used unscaled.
constexpr POINT kOrigin{10, 10};
constexpr SIZE kSize{1280, 720};

} // namespace

class TestHostWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void createdHiddenAtTheScaledPlacement_data();
    void createdHiddenAtTheScaledPlacement();
    void shownOnTheFirstFrameWithTheViewInside();
    void viewFollowsTheClientAreaAndTakesTheFocus();
    void dpiChangeTakesTheSuggestedRectangle();
    void nonClientDpiScalingLookedUpAtRunTime_data();
    void nonClientDpiScalingLookedUpAtRunTime();
    void titleBarFromTheAppTheme_data();
    void titleBarFromTheAppTheme();
    void titleBarFollowsTheSettingWhileRunning_data();
    void titleBarFollowsTheSettingWhileRunning();
    void fontChangeReachesTheView();
    void engineIsOfferedEachMessageFirst_data();
    void engineIsOfferedEachMessageFirst();
    void missingViewLeavesNoWindow_data();
    void missingViewLeavesNoWindow();
    void closingReleasesTheViewAndEndsTheLoop_data();
    void closingReleasesTheViewAndEndsTheLoop();
};

void TestHostWindow::initTestCase()
{
    // When this fails, Qt Test runs none of the other tests of the class, so a missing display
    // gives one clear failure.
    QVERIFY2(windowsCanBeCreated(), "these tests need a display (Wine: an X server, e.g. Xvfb)");
}

void TestHostWindow::createdHiddenAtTheScaledPlacement_data()
{
    QTest::addColumn<unsigned>("dpi");
    QTest::addColumn<QRect>("placement");
    QTest::newRow("96 dpi") << 96u << QRect(10, 10, 1280, 720);
    QTest::newRow("144 dpi") << 144u << QRect(15, 15, 1920, 1080);
}

void TestHostWindow::createdHiddenAtTheScaledPlacement()
{
    QFETCH(unsigned, dpi);
    QFETCH(QRect, placement);
    RecordingApi recording;
    // Has to be set before create, which is when the window asks for the DPI.
    recording.dpi = dpi;
    ViewRecord view;
    HostWindow window(recording.api, standInViews(view));
    QVERIFY(window.create(kTitle, kOrigin, kSize));

    // The monitor asked about is the one nearest to the origin.
    QCOMPARE(recording.dpiQueries, std::vector<QPoint>{QPoint(10, 10)});
    // At 144 DPI the origin is 10 x 144 / 96 = 15 and the width 1280 x 144 / 96 = 1920. One entry
    // also means that the window was made at its final place, not made and then moved.
    QCOMPARE(recording.created, std::vector<QRect>{placement});
    HWND handle = window.handle();
    QVERIFY(!IsWindowVisible(handle));
    QCOMPARE(windowText(handle), QStringLiteral("Solvane Orvex BI"));
    wchar_t className[64] = {};
    GetClassNameW(handle, className, 64);
    QCOMPARE(QString::fromWCharArray(className), QString::fromWCharArray(HostWindow::kClassName));
    // Masked, so further style bits on the class do not matter.
    QCOMPARE(GetClassLongPtrW(handle, GCL_STYLE) & (CS_HREDRAW | CS_VREDRAW),
             ULONG_PTR(CS_HREDRAW | CS_VREDRAW));
    // System cursors are shared: loading one again gives the same handle, so comparing handles is
    // enough. The icon below is compared in the same way.
    QCOMPARE(reinterpret_cast<HCURSOR>(GetClassLongPtrW(handle, GCLP_HCURSOR)),
             LoadCursor(nullptr, IDC_ARROW));
    // This program carries the application's resources too.
    const HICON icon =
        LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(HostWindow::kIconResource));
    // Without this check a missing icon would pass, as two null handles are equal.
    QVERIFY(icon);
    QCOMPARE(reinterpret_cast<HICON>(GetClassLongPtrW(handle, GCLP_HICON)), icon);
    const LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
    QCOMPARE(style & WS_OVERLAPPEDWINDOW, LONG_PTR(WS_OVERLAPPEDWINDOW));
    // The view is made for the client area of the window as created.
    QCOMPARE(QSize(view.width, view.height), clientSize(handle));
}

void TestHostWindow::shownOnTheFirstFrameWithTheViewInside()
{
    RecordingApi recording;
    ViewRecord view;
    HostWindow window(recording.api, standInViews(view));
    QVERIFY(window.create(kTitle, kOrigin, kSize));
    HWND handle = window.handle();

    QCOMPARE(view.embeddedIn, handle);
    QCOMPARE(GetParent(view.view), handle);
    QCOMPARE(windowRect(view.view).size(), clientSize(handle));
    // The window is shown only when a frame arrives, so one has to be asked for; otherwise an idle
    // view might leave the window hidden.
    QCOMPARE(view.redraws, 1);
    // Shows that the window has asked to hear of the first frame; the test calls it below in place
    // of the engine.
    QVERIFY(view.nextFrame);
    QVERIFY(!IsWindowVisible(handle));

    view.nextFrame();
    QVERIFY(IsWindowVisible(handle));
    QVERIFY(!IsIconic(handle) && !IsZoomed(handle));
}

void TestHostWindow::viewFollowsTheClientAreaAndTakesTheFocus()
{
    RecordingApi recording;
    ViewRecord view;
    HostWindow window(recording.api, standInViews(view));
    QVERIFY(window.create(kTitle, kOrigin, kSize));
    HWND handle = window.handle();
    view.nextFrame();

    // The size message is handled before SetWindowPos returns, so the view can be measured right
    // away.
    SetWindowPos(handle, nullptr, 20, 20, 900, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    QCOMPARE(windowRect(view.view).size(), clientSize(handle));
    // The view's own corner in the client coordinates of the window; a result other than 0, 0
    // would be a gap or an overlap at the top or left.
    POINT viewOrigin{0, 0};
    MapWindowPoints(view.view, handle, &viewOrigin, 1);
    QCOMPARE(QPoint(viewOrigin.x, viewOrigin.y), QPoint(0, 0));

    // Takes the focus away first, so a view that already had it could not pass by accident.
    SetFocus(nullptr);
    SendMessageW(handle, WM_ACTIVATE, WA_ACTIVE, 0);
    QCOMPARE(GetFocus(), view.view);
}

void TestHostWindow::dpiChangeTakesTheSuggestedRectangle()
{
    RecordingApi recording;
    ViewRecord view;
    HostWindow window(recording.api, standInViews(view));
    QVERIFY(window.create(kTitle, kOrigin, kSize));
    HWND handle = window.handle();

    RECT suggested{40, 50, 840, 650};
    // lParam carries the address of the rectangle. SendMessageW returns only after the message is
    // handled, so a local variable lives long enough.
    SendMessageW(handle, WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&suggested));
    // A single entry also shows that create made no recorded setWindowPos call before the message.
    QCOMPARE(recording.positions.size(), std::size_t(1));
    QCOMPARE(recording.positions[0].window, handle);
    // The edges 40 and 840 give a width of 800, and 50 and 650 a height of 600. The rectangle is
    // taken as it comes: scaling it again by 120 / 96 would make the width 1000.
    QCOMPARE(recording.positions[0].rect, QRect(40, 50, 800, 600));
    QCOMPARE(recording.positions[0].flags, UINT(SWP_NOZORDER | SWP_NOACTIVATE));
    QCOMPARE(windowRect(handle), QRect(40, 50, 800, 600));
    QCOMPARE(windowRect(view.view).size(), clientSize(handle));
}

void TestHostWindow::nonClientDpiScalingLookedUpAtRunTime_data()
{
    QTest::addColumn<bool>("exported");
    QTest::newRow("exported by User32") << true;
    QTest::newRow("missing: skipped") << false;
}

void TestHostWindow::nonClientDpiScalingLookedUpAtRunTime()
{
    QFETCH(bool, exported);
    RecordingApi recording;
    // Replaces the recorder set by the constructor, so the lookup does not reach the system and
    // the test decides whether the function exists.
    recording.api.procedureAddress = [&recording, exported](const wchar_t *module,
                                                            const char *name) -> FARPROC {
        recording.lookups.emplace_back(module, name);
        if (!exported)
            return nullptr;
        return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&recordNonClientScaling));
    };
    // Removes what an earlier row left in the global list.
    s_nonClientScaled.clear();
    ViewRecord view;
    HostWindow window(recording.api, standInViews(view));
    QVERIFY(window.create(kTitle, kOrigin, kSize));

    QCOMPARE(recording.lookups.size(), std::size_t(1));
    QCOMPARE(recording.lookups[0].first, std::wstring(L"User32.dll"));
    QCOMPARE(recording.lookups[0].second, std::string("EnableNonClientDpiScaling"));
    // When the function is missing, create must still succeed and call nothing; when it is there,
    // it is called once, with this window.
    QCOMPARE(s_nonClientScaled,
             exported ? std::vector<HWND>{window.handle()} : std::vector<HWND>{});
}

void TestHostWindow::titleBarFromTheAppTheme_data()
{
    // The two columns run opposite ways: 1 stands for light apps and gives FALSE for dark mode. An
    // empty darkMode means that the attribute must not be set at all, which differs from setting
    // it to FALSE.
    QTest::addColumn<std::optional<DWORD>>("appsUseLightTheme");
    QTest::addColumn<std::optional<BOOL>>("darkMode");
    QTest::newRow("light apps: light title bar")
        << std::optional<DWORD>(1) << std::optional<BOOL>(FALSE);
    QTest::newRow("dark apps: dark title bar")
        << std::optional<DWORD>(0) << std::optional<BOOL>(TRUE);
    QTest::newRow("no value: left alone") << std::optional<DWORD>() << std::optional<BOOL>();
}

void TestHostWindow::titleBarFromTheAppTheme()
{
    QFETCH(std::optional<DWORD>, appsUseLightTheme);
    QFETCH(std::optional<BOOL>, darkMode);
    const RegistryValue setting(kPersonalizeKey, L"AppsUseLightTheme");
    // Written before create, as the window reads the setting while it is being made.
    setting.write(appsUseLightTheme);
    RecordingApi recording;
    ViewRecord view;
    HostWindow window(recording.api, standInViews(view));
    QVERIFY(window.create(kTitle, kOrigin, kSize));

    // Ends here because an empty darkMode has no value to compare further down.
    if (!darkMode) {
        QVERIFY(recording.attributes.empty());
        return;
    }
    QCOMPARE(recording.attributes.size(), std::size_t(1));
    QCOMPARE(recording.attributes[0].window, window.handle());
    QCOMPARE(recording.attributes[0].attribute, DWORD(20)); // DWMWA_USE_IMMERSIVE_DARK_MODE
    QCOMPARE(recording.attributes[0].value, *darkMode);
}

void TestHostWindow::titleBarFollowsTheSettingWhileRunning_data()
{
    QTest::addColumn<UINT>("message");
    QTest::addColumn<QString>("area");
    QTest::addColumn<bool>("applied");
    QTest::newRow("app theme switched")
        << UINT(WM_SETTINGCHANGE) << QStringLiteral("ImmersiveColorSet") << true;
    // This message applies the theme without naming an area, while WM_SETTINGCHANGE counts only
    // with the right area text.
    QTest::newRow("desktop colourisation")
        << UINT(WM_DWMCOLORIZATIONCOLORCHANGED) << QString() << true;
    QTest::newRow("another setting") << UINT(WM_SETTINGCHANGE) << QStringLiteral("intl") << false;
    // lParam is 0 in this row, so the window has to check for null before it compares the area.
    QTest::newRow("setting without an area") << UINT(WM_SETTINGCHANGE) << QString() << false;
}

void TestHostWindow::titleBarFollowsTheSettingWhileRunning()
{
    QFETCH(UINT, message);
    QFETCH(QString, area);
    QFETCH(bool, applied);
    const RegistryValue setting(kPersonalizeKey, L"AppsUseLightTheme");
    // Begins with light, so the switch to 0 further down must produce a different value from the
    // one set by create.
    setting.write(1);
    RecordingApi recording;
    ViewRecord view;
    HostWindow window(recording.api, standInViews(view));
    QVERIFY(window.create(kTitle, kOrigin, kSize));
    view.nextFrame();
    // The call made by create is the first entry, so one caused by the message can only be the
    // second.
    QCOMPARE(recording.attributes.size(), std::size_t(1));

    setting.write(0);
    // Kept in a variable of its own because lParam points into its text while the message is
    // handled.
    const std::wstring areaText = area.toStdWString();
    const LPARAM lParam = message == WM_SETTINGCHANGE && !area.isEmpty()
                              ? reinterpret_cast<LPARAM>(areaText.c_str())
                              : 0;
    SendMessageW(window.handle(), message, 0, lParam);

    // In the rows that do not apply, the count stays at 1 although the registry value has changed:
    // the message decides, not the value.
    QCOMPARE(recording.attributes.size(), std::size_t(applied ? 2 : 1));
    if (applied)
        QCOMPARE(recording.attributes[1].value, TRUE);
}

void TestHostWindow::fontChangeReachesTheView()
{
    RecordingApi recording;
    ViewRecord view;
    HostWindow window(recording.api, standInViews(view));
    QVERIFY(window.create(kTitle, kOrigin, kSize));
    SendMessageW(window.handle(), WM_FONTCHANGE, 0, 0);
    QCOMPARE(view.fontReloads, 1);
}

void TestHostWindow::engineIsOfferedEachMessageFirst_data()
{
    QTest::addColumn<UINT>("claimed");
    QTest::addColumn<UINT>("sent");
    QTest::addColumn<LRESULT>("result");
    QTest::addColumn<bool>("windowStays");
    QTest::newRow("close taken by the engine")
        << UINT(WM_CLOSE) << UINT(WM_CLOSE) << LRESULT(0) << true;
    // The claimed message 0 is not the one sent, so the view lets WM_CLOSE pass and the host
    // closes the window.
    QTest::newRow("close left to the host") << UINT(0) << UINT(WM_CLOSE) << LRESULT(0) << false;
    // WM_APP + 7 lies in the range that Windows leaves to applications. The default handling would
    // answer 0, so 42 can only come from the view.
    QTest::newRow("the engine's answer is the window's")
        << UINT(WM_APP + 7) << UINT(WM_APP + 7) << LRESULT(42) << true;
}

void TestHostWindow::engineIsOfferedEachMessageFirst()
{
    QFETCH(UINT, claimed);
    QFETCH(UINT, sent);
    QFETCH(LRESULT, result);
    QFETCH(bool, windowStays);
    RecordingApi recording;
    ViewRecord view;
    view.claimedMessage = claimed;
    view.claimedResult = result;
    HostWindow window(recording.api, standInViews(view));
    QVERIFY(window.create(kTitle, kOrigin, kSize));
    // Kept apart from the window object, which gives up its handle on closing, while IsWindow
    // below still needs the old one.
    HWND handle = window.handle();

    QCOMPARE(SendMessageW(handle, sent, 0, 0), result);
    QCOMPARE(IsWindow(handle) != FALSE, windowStays);
    // The view goes when the window goes, and stays as long as the engine keeps the window open.
    QCOMPARE(view.released, !windowStays);
}

void TestHostWindow::missingViewLeavesNoWindow_data()
{
    QTest::addColumn<bool>("controllerMade");
    QTest::newRow("no view controller") << false;
    QTest::newRow("view controller without a view") << true;
}

void TestHostWindow::missingViewLeavesNoWindow()
{
    QFETCH(bool, controllerMade);
    RecordingApi recording;
    ViewRecord view;
    HostWindow window(
        recording.api,
        [&view, controllerMade](int width, int height) -> std::unique_ptr<ViewController> {
            if (!controllerMade)
                return nullptr;
            // A controller exists here but has no native view to embed. That must end like a
            // missing controller, except that this one also has to be released.
            return std::make_unique<StandInView>(view, width, height, false);
        });
    const CapturedErrors errors;
    QVERIFY(!window.create(kTitle, kOrigin, kSize));

    QCOMPARE(errors.text(), std::string("Failed to create view controller.\n"));
    QCOMPARE(window.handle(), HWND(nullptr));
    // The view is made to fit the client area of the window, so a native window already exists
    // when the view fails, and create has to remove it.
    QCOMPARE(ownWindowOfClass(HostWindow::kClassName), HWND(nullptr));
    // A controller that was made must have been released by now, while the window object is still
    // alive.
    QCOMPARE(view.released, controllerMade);
}

void TestHostWindow::closingReleasesTheViewAndEndsTheLoop_data()
{
    QTest::addColumn<bool>("quitOnClose");
    QTest::newRow("quit on close") << true;
    QTest::newRow("not set") << false;
}

void TestHostWindow::closingReleasesTheViewAndEndsTheLoop()
{
    QFETCH(bool, quitOnClose);
    RecordingApi recording;
    ViewRecord view;
    {
        // The block ends the window object before the last check, which needs it gone.
        HostWindow window(recording.api, standInViews(view));
        QVERIFY(window.create(kTitle, kOrigin, kSize));
        window.setQuitOnClose(quitOnClose);
        view.nextFrame();

        // As the user closes it: the default handling of WM_CLOSE destroys the window.
        SendMessageW(window.handle(), WM_CLOSE, 0, 0);
        // The window object still lives here, so it was the message, and not its destructor, that
        // released the view.
        QVERIFY(view.released);
        QCOMPARE(window.handle(), HWND(nullptr));
        QCOMPARE(ownWindowOfClass(HostWindow::kClassName), HWND(nullptr));
        MSG quit{};
        // Finding the message also removes it, so the next row starts without it. When quitOnClose
        // is false there must be none to find.
        QCOMPARE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE, quitOnClose);
        // The class stays while a window object lives.
        QVERIFY(classRegistered());
    }
    // Windows refuses to unregister a class that still has windows, so this also fails if one is
    // left over. It relies on no other HostWindow being alive in the process.
    QVERIFY(!classRegistered());
}

// A QCoreApplication is enough, as the windows here are made through the Windows API and not by
// Qt.
QTEST_GUILESS_MAIN(TestHostWindow)
#include "tst_host_window.moc"
