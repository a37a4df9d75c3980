#pragma once

// What the host's Windows tests share: a stand-in for the engine's view, a
// registry value put back as it was, and the error stream captured.
#include "host_window.h"

#include <cwchar>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace orvex::test {

// This process's top-level window of the class, or null. Other test programs
// running beside this one open windows of the same class, which FindWindowW
// would find as well.
inline HWND ownWindowOfClass(const wchar_t *className)
{
    struct Search
    {
        const wchar_t *className;
        HWND found = nullptr;
    } search{className};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto *search = reinterpret_cast<Search *>(data);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            wchar_t name[256]{};
            if (process == GetCurrentProcessId() && GetClassNameW(window, name, 256) > 0 &&
                std::wcscmp(name, search->className) == 0) {
                search->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// What the host asked of a stand-in view.
struct ViewRecord
{
    HWND view = nullptr;
    HWND embeddedIn = nullptr;
    int width = 0;
    int height = 0;
    std::function<void()> nextFrame;
    int redraws = 0;
    int fontReloads = 0;
    bool released = false;
    // A message the stand-in engine handles itself, with its result.
    UINT claimedMessage = 0;
    LRESULT claimedResult = 0;
};

// The engine's view as a plain native window.
class StandInView final : public host::ViewController
{
public:
    StandInView(ViewRecord &record, int width, int height, bool withWindow = true)
        : m_record(record)
    {
        record.width = width;
        record.height = height;
        if (withWindow) {
            m_view = CreateWindowExW(0,
                                     L"STATIC",
                                     L"",
                                     WS_POPUP,
                                     0,
                                     0,
                                     width,
                                     height,
                                     nullptr,
                                     nullptr,
                                     GetModuleHandleW(nullptr),
                                     nullptr);
        }
        record.view = m_view;
    }
    ~StandInView() override
    {
        m_record.released = true;
        if (m_view)
            DestroyWindow(m_view);
    }
    HWND view() const override { return m_view; }
    void embedIn(HWND parent) override
    {
        SetWindowLongPtrW(m_view, GWL_STYLE, WS_CHILD | WS_VISIBLE);
        SetParent(m_view, parent);
        m_record.embeddedIn = parent;
    }
    void setNextFrameCallback(std::function<void()> callback) override
    {
        m_record.nextFrame = std::move(callback);
    }
    void forceRedraw() override { ++m_record.redraws; }
    void reloadSystemFonts() override { ++m_record.fontReloads; }
    std::optional<LRESULT> handleTopLevelMessage(HWND, UINT message, WPARAM, LPARAM) override
    {
        if (message != 0 && message == m_record.claimedMessage)
            return m_record.claimedResult;
        return std::nullopt;
    }

private:
    ViewRecord &m_record;
    HWND m_view = nullptr;
};

inline host::ViewControllerFactory standInViews(ViewRecord &record)
{
    return [&record](int width, int height) {
        return std::make_unique<StandInView>(record, width, height);
    };
}

// A DWORD under the current user's key, set or removed for a test and put
// back as it was afterwards.
class RegistryValue
{
public:
    RegistryValue(std::wstring key, std::wstring name)
        : m_key(std::move(key))
        , m_name(std::move(name))
        , m_original(read())
    {}
    ~RegistryValue() { write(m_original); }
    RegistryValue(const RegistryValue &) = delete;
    RegistryValue &operator=(const RegistryValue &) = delete;

    void write(std::optional<DWORD> value) const
    {
        if (value) {
            RegSetKeyValueW(HKEY_CURRENT_USER,
                            m_key.c_str(),
                            m_name.c_str(),
                            REG_DWORD,
                            &*value,
                            sizeof(DWORD));
        } else {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, m_key.c_str(), m_name.c_str());
        }
    }

private:
    std::optional<DWORD> read() const
    {
        DWORD value = 0;
        DWORD size = sizeof value;
        if (RegGetValueW(HKEY_CURRENT_USER,
                         m_key.c_str(),
                         m_name.c_str(),
                         RRF_RT_REG_DWORD,
                         nullptr,
                         &value,
                         &size) != ERROR_SUCCESS)
            return std::nullopt;
        return value;
    }

    std::wstring m_key;
    std::wstring m_name;
    std::optional<DWORD> m_original;
};

inline const wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// Everything written to std::cerr while the object lives.
class CapturedErrors
{
public:
    CapturedErrors()
        : m_previous(std::cerr.rdbuf(m_text.rdbuf()))
    {}
    ~CapturedErrors() { std::cerr.rdbuf(m_previous); }
    std::string text() const { return m_text.str(); }

private:
    std::ostringstream m_text;
    std::streambuf *m_previous;
};

// Whether this process can make a window at all: under Wine, only with a display.
inline bool windowsCanBeCreated()
{
    HWND probe = CreateWindowExW(
        0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    if (!probe)
        return false;
    DestroyWindow(probe);
    return true;
}

inline QString windowText(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return QString::fromWCharArray(text);
}

} // namespace orvex::test
