/*
 * Connects a windowed program to a console and keeps its title bar in step with the user's light
 * or dark setting. The setting is read from the registry on every call and nothing is cached, so a
 * caller that sees a theme message only has to apply the theme again. Failures leave things as
 * they are: no console, or an unchanged title bar.
 */
#include "windows_integration.h"

// windows.h first: dwmapi.h relies on its types.
#include <windows.h>

#include <dwmapi.h>

#include <io.h>

#include <cstdio>
#include <cwchar>
#include <iostream>

namespace orvex::win {

namespace {

// Older SDKs do not name the attribute.
constexpr DWORD kImmersiveDarkMode = 20;

void reopenStandardStreams()
{
    FILE *stream = nullptr;
    if (freopen_s(&stream, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&stream, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    // Keeps std::cout and std::cerr in step with the C streams that were just reopened.
    std::ios::sync_with_stdio();
}

} // namespace

bool attachParentConsole()
{
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        reopenStandardStreams();
        return true;
    }
    // The debugger test comes first so that an ordinary start without a parent console does not
    // open a console window.
    if (IsDebuggerPresent() && AllocConsole()) {
        reopenStandardStreams();
        return true;
    }
    return false;
}

std::optional<bool> appsUseLightTheme()
{
    DWORD value = 0;
    DWORD size = sizeof value;
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER,
                     L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme",
                     RRF_RT_REG_DWORD,
                     nullptr,
                     &value,
                     &size);
    // The type filter makes a value that is not a DWORD fail here too, just like a missing one.
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value != 0;
}

void applyTitleBarTheme(void *windowHandle)
{
    const std::optional<bool> light = appsUseLightTheme();
    if (!light || !windowHandle)
        return;
    // The setting says "light" and the attribute says "dark", so the value is inverted. It has to
    // be a BOOL, whose size is passed along, not a one-byte bool.
    const BOOL dark = *light ? FALSE : TRUE;
    DwmSetWindowAttribute(static_cast<HWND>(windowHandle), kImmersiveDarkMode, &dark, sizeof dark);
}

bool isThemeChangeMessage(unsigned message, std::uintptr_t, std::intptr_t lParam)
{
    if (message == WM_DWMCOLORIZATIONCOLORCHANGED)
        return true;
    // For this message lParam points to the name of the changed area and may be null, so it is
    // tested before the string is read.
    if (message != WM_SETTINGCHANGE || lParam == 0)
        return false;
    const auto *area = reinterpret_cast<const wchar_t *>(lParam);
    return std::wcscmp(area, L"ImmersiveColorSet") == 0;
}

} // namespace orvex::win
