/*
 * Runs the native top-level window and keeps the engine's view filling its client area. create()
 * passes the object itself to the new window; WM_NCCREATE stores that pointer in the window's user
 * data, and windowProc uses it to route later messages to handleMessage, which offers them to the
 * view first. Teardown can start in destroy() or with a WM_DESTROY from Windows, and both release
 * the view and clear the handle. The window class is shared by the HostWindow objects through two
 * unguarded statics, so they belong on one thread.
 */
#include "host_window.h"

#include <cwchar>
#include <iostream>

namespace orvex::host {

namespace {

// Older SDKs do not name the attribute (DWMWA_USE_IMMERSIVE_DARK_MODE).
constexpr DWORD kImmersiveDarkMode = 20;

bool isThemeChange(UINT message, LPARAM lParam)
{
    if (message == WM_DWMCOLORIZATIONCOLORCHANGED)
        return true;
    // WM_SETTINGCHANGE can come without a section name, so a zero lParam is ruled out before it is
    // read as a string.
    if (message != WM_SETTINGCHANGE || lParam == 0)
        return false;
    return std::wcscmp(reinterpret_cast<const wchar_t *>(lParam), L"ImmersiveColorSet") == 0;
}

} // namespace

int HostWindow::s_liveWindows = 0;
bool HostWindow::s_classRegistered = false;

HostWindow::HostWindow(WindowsApi api, ViewControllerFactory makeViewController)
    : m_api(std::move(api))
    , m_makeViewController(std::move(makeViewController))
{
    // Counts HostWindow objects, not native windows: an object that has no window yet still keeps
    // the class registered.
    ++s_liveWindows;
}

HostWindow::~HostWindow()
{
    // Lowered before destroy(), so that the last object finds zero there and unregisters the
    // class.
    --s_liveWindows;
    destroy();
}

void HostWindow::registerWindowClass()
{
    // A failed registration leaves the flag false, so the next create() tries again.
    if (s_classRegistered)
        return;
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(kIconResource));
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    // No background brush: the view covers the whole client area.
    s_classRegistered = RegisterClassW(&windowClass) != 0;
}

bool HostWindow::create(const std::wstring &title, POINT origin, SIZE size)
{
    // A second create() replaces the first window. This object is still counted, so the class
    // stays registered.
    destroy();
    registerWindowClass();
    const unsigned dpi = m_api.dpiOfMonitorNearest(origin);
    const WindowPlacement placement = scaledPlacement(origin.x, origin.y, size.cx, size.cy, dpi);
    // Hidden (no WS_VISIBLE) until the view has drawn its first frame.
    HWND window = m_api.createWindow(
        kClassName, title.c_str(), WS_OVERLAPPEDWINDOW, placement, GetModuleHandleW(nullptr), this);
    if (!window)
        return false;
    // m_window is already set here: WM_NCCREATE arrives while createWindow is still running and
    // onNonClientCreate stores the handle.
    applyTitleBarTheme();
    if (!createView()) {
        destroy();
        return false;
    }
    return true;
}

void HostWindow::onNonClientCreate(HWND window)
{
    m_window = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Scales the caption and frame with the monitor on Windows 10 1607 and
    // later; earlier systems do not have it.
    using EnableNonClientDpiScaling = BOOL(WINAPI *)(HWND);
    // Looked up at run time, since a direct import would keep the program from loading where
    // User32.dll lacks the function.
    if (FARPROC found = m_api.procedureAddress(L"User32.dll", "EnableNonClientDpiScaling")) {
        // Through void (*)(): the one function type any other converts to without a warning.
        const auto enable =
            reinterpret_cast<EnableNonClientDpiScaling>(reinterpret_cast<void (*)()>(found));
        enable(window);
    }
}

bool HostWindow::createView()
{
    RECT client{};
    GetClientRect(m_window, &client);
    m_view = m_makeViewController(client.right - client.left, client.bottom - client.top);
    if (!m_view || !m_view->view()) {
        std::cerr << "Failed to create view controller." << std::endl;
        // Dropping a controller without a native view keeps the rule the other methods rely on:
        // when m_view is set, its view() was there at creation.
        m_view.reset();
        return false;
    }
    m_view->embedIn(m_window);
    fitViewToClientArea();
    SetFocus(m_view->view());
    // The callback is in place before the frame is requested; otherwise the frame could pass
    // unnoticed and the window stay hidden.
    m_view->setNextFrameCallback([this] { ShowWindow(m_window, SW_SHOWNORMAL); });
    m_view->forceRedraw();
    return true;
}

void HostWindow::releaseView()
{
    m_view.reset();
}

void HostWindow::destroy()
{
    // The view goes first, so the messages DestroyWindow sends find m_view empty and are not
    // offered to an engine being torn down. With no view and no window, both steps do nothing,
    // which lets create() and the destructor call this at any stage.
    releaseView();
    if (m_window)
        DestroyWindow(m_window); // WM_DESTROY forgets the handle
    m_window = nullptr;
    // A class cannot go while a window of it exists, even one being destroyed.
    if (s_liveWindows == 0 && s_classRegistered) {
        UnregisterClassW(kClassName, GetModuleHandleW(nullptr));
        s_classRegistered = false;
    }
}

void HostWindow::fitViewToClientArea()
{
    if (!m_view)
        return;
    RECT client{};
    GetClientRect(m_window, &client);
    MoveWindow(m_view->view(), 0, 0, client.right - client.left, client.bottom - client.top, TRUE);
}

void HostWindow::applyTitleBarTheme()
{
    const std::optional<bool> dark = darkTitleBar(m_api.appsUseLightTheme());
    if (!dark || !m_window)
        return;
    const BOOL value = *dark ? TRUE : FALSE;
    m_api.setWindowAttribute(m_window, kImmersiveDarkMode, &value, sizeof value);
}

LRESULT CALLBACK HostWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE goes on to DefWindowProcW, whose result lets creation continue. Messages that
    // come before it, such as WM_GETMINMAXINFO, find no stored pointer and get default handling.
    if (message == WM_NCCREATE) {
        const auto *creation = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        static_cast<HostWindow *>(creation->lpCreateParams)->onNonClientCreate(window);
    } else if (auto *host =
                   reinterpret_cast<HostWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
        return host->handleMessage(window, message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT HostWindow::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A result from the view ends the handling here. The Qt view answers WM_CLOSE this way while a
    // modal dialog is open, so the window is not destroyed under it.
    if (m_view) {
        if (const std::optional<LRESULT> result =
                m_view->handleTopLevelMessage(window, message, wParam, lParam))
            return *result;
    }
    switch (message) {
    case WM_FONTCHANGE:
        if (m_view)
            m_view->reloadSystemFonts();
        break;
    case WM_DESTROY:
        // Reached from destroy() as well as from a close by the user; the
        // class is unregistered when the last window object goes.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        // With the handle cleared, a later destroy() does not destroy the window twice. The stored
        // pointer is gone too, so WM_NCDESTROY bypasses this object.
        m_window = nullptr;
        releaseView();
        if (m_quitOnClose)
            PostQuitMessage(0);
        return 0;
    case WM_DPICHANGED: {
        // Windows suggests a rectangle for the new DPI in physical pixels, so it is not scaled
        // again. Edges 100 and 1380 give a width of 1280.
        const auto *suggested = reinterpret_cast<const RECT *>(lParam);
        m_api.setWindowPos(window,
                           suggested->left,
                           suggested->top,
                           suggested->right - suggested->left,
                           suggested->bottom - suggested->top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE:
        fitViewToClientArea();
        return 0;
    case WM_ACTIVATE:
        if (m_view)
            SetFocus(m_view->view());
        return 0;
    default:
        // A theme change still reaches DefWindowProcW after the title bar is updated.
        if (isThemeChange(message, lParam))
            applyTitleBarTheme();
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace orvex::host
