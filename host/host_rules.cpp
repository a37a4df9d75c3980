/*
 * Stateless conversions between what Windows reports and what the host passes on, working only on
 * their arguments.
 */
#include "host_rules.h"

#include <QStringView>

namespace orvex::host {

WindowPlacement scaledPlacement(int x, int y, int width, int height, unsigned dpi)
{
    const double factor = dpi / 96.0;
    const auto scale = [factor](int value) {
        // The cast drops the fraction toward zero: at 120 DPI the factor is 1.25, so 10 gives 12
        // and -10 gives -12.
        return static_cast<int>(value * factor);
    };
    return {scale(x), scale(y), scale(width), scale(height)};
}

std::string utf8FromUtf16(std::u16string_view text)
{
    const QStringView view(text.data(), static_cast<qsizetype>(text.size()));
    // Checked first because toUtf8 would replace a lone surrogate instead of failing.
    if (!view.isValidUtf16())
        return {};
    return view.toUtf8().toStdString();
}

std::vector<std::string> entrypointArguments(std::span<const std::u16string_view> commandLine)
{
    std::vector<std::string> arguments;
    // Without this, size() - 1 would wrap around and subspan(1) would be out of range.
    if (commandLine.empty())
        return arguments;
    arguments.reserve(commandLine.size() - 1);
    for (const std::u16string_view argument : commandLine.subspan(1))
        arguments.push_back(utf8FromUtf16(argument));
    return arguments;
}

std::optional<bool> darkTitleBar(std::optional<unsigned long> appsUseLightTheme)
{
    if (!appsUseLightTheme)
        return std::nullopt;
    return *appsUseLightTheme == 0;
}

} // namespace orvex::host
