#pragma once

#include "host_window.h"

#include <memory>
#include <string>
#include <vector>

namespace orvex::host {

inline constexpr wchar_t kWindowTitle[] = L"Solvane Orvex BI";

// Writes to the console of the parent process when started from one; under a
// debugger without a console, opens a new one. Standard output and error are
// reopened on "CONOUT$" unless they already write somewhere (a file or pipe
// the parent handed over stays as it is). True when a console is attached.
bool attachConsole(const WindowsApi &api);

// COM for this thread as a single-threaded apartment, for the object's life.
class ComApartment
{
public:
    explicit ComApartment(const WindowsApi &api);
    ~ComApartment();
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;

private:
    const WindowsApi &m_api;
    bool m_initialized;
};

// The process's command line split by Windows' rules, without the program,
// each argument as UTF-8 (empty when not valid UTF-16); empty when the split fails.
std::vector<std::string> commandLineArguments(const WindowsApi &api);

// The UI engine as the host starts it: its views and its message loop.
class Engine
{
public:
    virtual ~Engine() = default;
    virtual std::unique_ptr<ViewController> createViewController(int width, int height) = 0;
    // Runs the message loop until the quit message.
    virtual void run() = 0;
};

// Starts the engine with the arguments the application's entry receives.
using EngineStarter = std::function<std::unique_ptr<Engine>(std::vector<std::string> arguments)>;

// The program: console, COM, the engine with the arguments, the main window
// at (10, 10) with 1280 x 720 logical pixels, the message loop. Exit code 0,
// or 1 when the window cannot be made.
int runHost(const WindowsApi &api, const EngineStarter &startEngine);

} // namespace orvex::host
