#pragma once

// The host's rules that need no Windows call, so that they are checked on
// every platform: window placement by DPI, the arguments handed to the
// application, and the title bar's shade from the user's app theme.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::host {

// A window's origin and size in physical pixels.
struct WindowPlacement
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowPlacement &) const = default;
};

// Origin and size in logical pixels scaled by a monitor's DPI (96 is 100 %),
// each truncated to whole pixels: at 144 DPI, (10, 10) and 1280 x 720 become
// (15, 15) and 1920 x 1080.
WindowPlacement scaledPlacement(int x, int y, int width, int height, unsigned dpi);

// UTF-16 text as UTF-8; text that is not valid UTF-16 (a lone surrogate)
// becomes empty.
std::string utf8FromUtf16(std::u16string_view text);

// What the application receives from a split command line: every element
// after the first (the program), each as UTF-8.
std::vector<std::string> entrypointArguments(std::span<const std::u16string_view> commandLine);

// Whether the title bar is dark, from the DWORD "AppsUseLightTheme" (0 means
// dark apps); nullopt, leave the title bar alone, when it could not be read.
std::optional<bool> darkTitleBar(std::optional<unsigned long> appsUseLightTheme);

} // namespace orvex::host
