#pragma once

#include "windows_api.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orvex::host {

// The UI engine's view of one window: a native window of its own that the
// host makes its child, and the engine behind it.
class ViewController
{
public:
    virtual ~ViewController() = default;
    // The view's native window; nullptr when the engine could not make one.
    virtual HWND view() const = 0;
    // Makes the view a child window of the host's window and shows it there.
    virtual void embedIn(HWND parent) = 0;
    // Called once, when the view has its first frame ready.
    virtual void setNextFrameCallback(std::function<void()> callback) = 0;
    // Asks for a frame at once.
    virtual void forceRedraw() = 0;
    virtual void reloadSystemFonts() = 0;
    // Offered every message of the host's window first; a result means the
    // engine handled it and the host does nothing more with it.
    virtual std::optional<LRESULT>
    handleTopLevelMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// Makes the view controller for a client area of this many physical pixels;
// nullptr when it cannot be made.
using ViewControllerFactory = std::function<std::unique_ptr<ViewController>(int width, int height)>;

// The program's top-level window: registers its window class, creates the
// window hidden at a DPI-scaled placement, hosts the engine's view in its
// client area and shows itself on the view's first frame.
class HostWindow
{
public:
    static constexpr wchar_t kClassName[] = L"ORVEX_BI_HOST_WINDOW";
    static constexpr int kIconResource = 101;

    HostWindow(WindowsApi api, ViewControllerFactory makeViewController);
    ~HostWindow();
    HostWindow(const HostWindow &) = delete;
    HostWindow &operator=(const HostWindow &) = delete;

    // Creates the window with origin and size in logical pixels. False, with
    // nothing left behind, when the window or its view cannot be made.
    bool create(const std::wstring &title, POINT origin, SIZE size);
    void destroy();
    HWND handle() const { return m_window; }
    // Ends the message loop when the window is destroyed.
    void setQuitOnClose(bool quit) { m_quitOnClose = quit; }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void registerWindowClass();
    void onNonClientCreate(HWND window);
    bool createView();
    void releaseView();
    void fitViewToClientArea();
    void applyTitleBarTheme();

    WindowsApi m_api;
    ViewControllerFactory m_makeViewController;
    HWND m_window = nullptr;
    bool m_quitOnClose = false;
    std::unique_ptr<ViewController> m_view;

    static int s_liveWindows;
    static bool s_classRegistered;
};

} // namespace orvex::host
