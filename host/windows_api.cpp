/*
 * Binds each replaceable Windows call of the host to the real system. The functions of the unnamed
 * namespace hold the calls that need a check, a fallback or fixed arguments; system() puts them,
 * together with thin lambdas, into a WindowsApi value. Nothing is called while that table is
 * filled, and the functions share no changing state, so a caller can replace members of its own
 * copy without affecting another.
 */
#include "windows_api.h"

// windows.h (through windows_api.h) first: these rely on its types.
#include <dwmapi.h>
#include <shellscalingapi.h>

#include <io.h>

#include <iostream>

namespace orvex::host {

namespace {

const wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

bool connectedStream(FILE *stream)
{
    const int descriptor = _fileno(stream);
    // A stream with no file behind it has a negative descriptor. It must not reach
    // _get_osfhandle(), which the C runtime treats as an invalid parameter.
    if (descriptor < 0)
        return false;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    // The C runtime marks a stream of a program started without one with -2.
    return handle != INVALID_HANDLE_VALUE && handle != reinterpret_cast<HANDLE>(-2) &&
           handle != nullptr;
}

bool reopenOn(FILE *stream, const char *device)
{
    FILE *reopened = nullptr;
    return freopen_s(&reopened, device, "w", stream) == 0;
}

unsigned monitorDpi(POINT point)
{
    HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
    UINT dpiX = 0;
    UINT dpiY = 0;
    // The fallback is 96, the DPI of a 100 % scale; a monitor at 150 % gives 144.
    if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) || dpiX == 0)
        return USER_DEFAULT_SCREEN_DPI;
    return dpiX;
}

HWND createHostWindow(const wchar_t *className,
                      const wchar_t *title,
                      DWORD style,
                      WindowPlacement placement,
                      HINSTANCE instance,
                      void *creationData)
{
    return CreateWindowExW(0,
                           className,
                           title,
                           style,
                           placement.x,
                           placement.y,
                           placement.width,
                           placement.height,
                           nullptr,
                           nullptr,
                           instance,
                           creationData);
}

FARPROC lookUpProcedure(const wchar_t *module, const char *name)
{
    // Finds a module only if it is already loaded and takes no reference to it, so the procedure's
    // address holds only while something else keeps the module loaded.
    HMODULE loaded = GetModuleHandleW(module);
    return loaded ? GetProcAddress(loaded, name) : nullptr;
}

std::optional<DWORD> readAppsUseLightTheme()
{
    DWORD value = 0;
    DWORD size = sizeof value;
    // A value of another type than DWORD fails here like a missing one, so the caller gets nullopt
    // and not a guessed theme.
    if (RegGetValueW(HKEY_CURRENT_USER,
                     kPersonalizeKey,
                     L"AppsUseLightTheme",
                     RRF_RT_REG_DWORD,
                     nullptr,
                     &value,
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

} // namespace

WindowsApi WindowsApi::system()
{
    WindowsApi api;
    api.attachParentConsole = [] {
        return AttachConsole(ATTACH_PARENT_PROCESS) != FALSE;
    };
    api.isDebuggerPresent = [] {
        return IsDebuggerPresent() != FALSE;
    };
    api.allocConsole = [] {
        return AllocConsole() != FALSE;
    };
    api.streamConnected = connectedStream;
    api.reopenStream = reopenOn;
    api.duplicateDescriptor = [](int from, int to) {
        _dup2(from, to);
    };
    api.synchroniseStreams = [] {
        std::ios::sync_with_stdio();
    };
    // The HRESULT is passed on whole: S_FALSE still has to be paired with CoUninitialize, while
    // RPC_E_CHANGED_MODE must not be.
    api.initializeApartment = [] {
        return CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    };
    api.uninitializeCom = [] {
        CoUninitialize();
    };
    api.commandLine = [] {
        return GetCommandLineW();
    };
    api.dpiOfMonitorNearest = monitorDpi;
    api.createWindow = createHostWindow;
    api.setWindowPos = [](HWND window, int x, int y, int width, int height, UINT flags) {
        // The nullptr means HWND_TOP: without SWP_NOZORDER in `flags` the window also moves to the
        // top of the z-order.
        return SetWindowPos(window, nullptr, x, y, width, height, flags);
    };
    api.procedureAddress = lookUpProcedure;
    api.appsUseLightTheme = readAppsUseLightTheme;
    api.setWindowAttribute = [](HWND window, DWORD attribute, const void *value, DWORD size) {
        return DwmSetWindowAttribute(window, attribute, value, size);
    };
    return api;
}

} // namespace orvex::host
