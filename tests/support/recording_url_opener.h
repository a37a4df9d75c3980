#pragma once

#include "core/platform/url_opener.h"

#include <QList>
#include <QUrl>

namespace orvex::test {

// Records the links it is asked to open and opens none.
class RecordingUrlOpener final : public UrlOpener
{
public:
    bool open(const QUrl &url) override
    {
        opened.append(url);
        return isWebAddress(url);
    }
    QList<QUrl> opened;
};

} // namespace orvex::test
