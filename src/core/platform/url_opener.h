#pragma once

#include <QUrl>

namespace orvex {

// Hands a link to the default browser.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // Opens http and https addresses only; any other scheme could start an
    // arbitrary local handler and is refused (false).
    virtual bool open(const QUrl &url) = 0;

    static bool isWebAddress(const QUrl &url);
};

class DesktopUrlOpener final : public UrlOpener
{
public:
    bool open(const QUrl &url) override;
};

} // namespace orvex
