#pragma once

// The Windows calls of the host whose answer a test must choose or whose
// effect it cannot see from outside (a console, a DWM attribute, the window
// being created). system() gives the real calls; a test replaces single
// members to record or fake them and keeps the rest real.
#include "host_rules.h"

#include <windows.h>

#include <cstdio>
#include <functional>
#include <optional>

namespace orvex::host {

struct WindowsApi
{
    // AttachConsole(ATTACH_PARENT_PROCESS).
    std::function<bool()> attachParentConsole;
    std::function<bool()> isDebuggerPresent;
    std::function<bool()> allocConsole;
    // Whether a C stream already writes somewhere (a file or pipe the parent
    // gave, or a console); a GUI program started plainly has none.
    std::function<bool(FILE *stream)> streamConnected;
    // freopen_s(stream, device, "w"); false when it fails.
    std::function<bool(FILE *stream, const char *device)> reopenStream;
    std::function<void(int from, int to)> duplicateDescriptor;
    std::function<void()> synchroniseStreams;

    // CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED) and CoUninitialize.
    std::function<HRESULT()> initializeApartment;
    std::function<void()> uninitializeCom;

    // GetCommandLineW.
    std::function<const wchar_t *()> commandLine;

    // The DPI of the monitor nearest to a point (96 when it cannot be read).
    std::function<unsigned(POINT)> dpiOfMonitorNearest;
    // CreateWindowExW with the host's fixed extended style (none) and no parent or menu.
    std::function<HWND(const wchar_t *className,
                       const wchar_t *title,
                       DWORD style,
                       WindowPlacement placement,
                       HINSTANCE instance,
                       void *creationData)>
        createWindow;
    std::function<BOOL(HWND, int x, int y, int width, int height, UINT flags)> setWindowPos;
    // GetProcAddress of a loaded module; nullptr when the module or the name is missing.
    std::function<FARPROC(const wchar_t *module, const char *name)> procedureAddress;

    // The DWORD "AppsUseLightTheme" of the current user; nullopt when unreadable.
    std::function<std::optional<DWORD>()> appsUseLightTheme;
    // DwmSetWindowAttribute.
    std::function<HRESULT(HWND, DWORD attribute, const void *value, DWORD size)> setWindowAttribute;

    static WindowsApi system();
};

} // namespace orvex::host
