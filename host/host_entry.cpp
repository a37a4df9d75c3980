/*
 * Starts the program and ties the host's parts together. runHost gets a console, enters a COM
 * apartment, starts the engine with the converted command line and gives HostWindow a callback
 * that asks the engine for the view. Its locals are destroyed in reverse order, so the window goes
 * before the engine and the engine before COM.
 */
#include "host_entry.h"

#include <shellapi.h>

#include <string_view>

namespace orvex::host {

namespace {

void reopenOnConsole(const WindowsApi &api)
{
    // Both states are read before either stream is reopened, so reopening one cannot change the
    // answer for the other.
    const bool outputConnected = api.streamConnected(stdout);
    const bool errorConnected = api.streamConnected(stderr);
    if (!outputConnected && !api.reopenStream(stdout, "CONOUT$"))
        api.duplicateDescriptor(_fileno(stdout), 1);
    if (!errorConnected && !api.reopenStream(stderr, "CONOUT$"))
        api.duplicateDescriptor(_fileno(stdout), 2);
    api.synchroniseStreams();
}

} // namespace

bool attachConsole(const WindowsApi &api)
{
    if (api.attachParentConsole()) {
        reopenOnConsole(api);
        return true;
    }
    if (api.isDebuggerPresent() && api.allocConsole()) {
        reopenOnConsole(api);
        return true;
    }
    return false;
}

ComApartment::ComApartment(const WindowsApi &api)
    : m_api(api)
    , m_initialized(SUCCEEDED(api.initializeApartment()))
{}

ComApartment::~ComApartment()
{
    if (m_initialized)
        m_api.uninitializeCom();
}

std::vector<std::string> commandLineArguments(const WindowsApi &api)
{
    int count = 0;
    wchar_t **split = CommandLineToArgvW(api.commandLine(), &count);
    if (!split)
        return {};
    std::vector<std::u16string_view> elements;
    elements.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index)
        elements.emplace_back(reinterpret_cast<const char16_t *>(split[index]));
    std::vector<std::string> arguments = entrypointArguments(elements);
    // The views in elements point into this block, so it is freed only after entrypointArguments
    // has copied the text.
    LocalFree(split);
    return arguments;
}

int runHost(const WindowsApi &api, const EngineStarter &startEngine)
{
    attachConsole(api);
    const ComApartment com(api);
    const std::unique_ptr<Engine> engine = startEngine(commandLineArguments(api));
    HostWindow window(api, [&engine](int width, int height) {
        return engine->createViewController(width, height);
    });
    if (!window.create(kWindowTitle, {10, 10}, {1280, 720}))
        return 1;
    // Set only once create() has succeeded, so a window torn down for want of a view posts no
    // WM_QUIT.
    window.setQuitOnClose(true);
    engine->run();
    return 0;
}

} // namespace orvex::host
