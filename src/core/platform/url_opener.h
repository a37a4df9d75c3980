#pragma once

#include "orvex/orvex_app_export.h"

#include <QUrl>

namespace orvex {

// Hands a link to the default browser.
class ORVEX_APP_EXPORT UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // Opens http and https addresses only; any other scheme could start an
    // arbitrary local handler and is refused (false).
    virtual bool open(const QUrl &url) = 0;

    static bool isWebAddress(const QUrl &url);
};

class ORVEX_APP_EXPORT DesktopUrlOpener final : public UrlOpener
{
public:
    bool open(const QUrl &url) override;
};

} // namespace orvex
