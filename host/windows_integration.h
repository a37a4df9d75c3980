#pragma once

// Windows-only services of the host, free of Qt so that they build with any
// Windows toolchain: the parent console, and a title bar that follows the
// user's light/dark app setting.
#include <cstdint>
#include <optional>

namespace orvex::win {

// Writes to the console of the parent process when started from one; under a
// debugger without a console, opens a new one. Returns true when a console is attached.
bool attachParentConsole();

// The user's "apps use light theme" setting; nullopt when it cannot be read.
std::optional<bool> appsUseLightTheme();

// Sets the window's immersive dark-mode attribute from the setting; leaves the
// window alone when the setting cannot be read.
void applyTitleBarTheme(void *windowHandle);

// True for the messages that announce a change of the app theme or colours.
bool isThemeChangeMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

} // namespace orvex::win
