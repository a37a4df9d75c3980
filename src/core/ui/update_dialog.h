#pragma once

#include "orvex/orvex_app_export.h"

#include "core/ui/overlay_dialog.h"
#include "core/update/app_update_decision.h"

#include <QFuture>

class QPushButton;

namespace orvex {

class UrlOpener;

// Tells the user about a newer version. The answer is proceed (true) when
// the user may go on, stop (false) otherwise. An optional update can be
// continued or dismissed (which stops); a mandatory one can only be
// downloaded, or closed when its package has no usable web address.
class ORVEX_APP_EXPORT UpdateDialog : public OverlayDialog
{
    Q_OBJECT
public:
    UpdateDialog(const AppUpdateDecision &decision, UrlOpener &urlOpener, QWidget *host);

    static QString titleFor(const AppUpdateDecision &decision);
    static QString bodyFor(const AppUpdateDecision &decision);

    // Opens a dialog over `host` and gives its answer.
    static QFuture<bool>
    ask(const AppUpdateDecision &decision, UrlOpener &urlOpener, QWidget *host);

signals:
    void finished(bool proceed);

private:
    void _download();
    void _close(bool proceed);

    AppUpdateDecision m_decision;
    UrlOpener &m_urlOpener;
    bool m_done = false;
};

} // namespace orvex
