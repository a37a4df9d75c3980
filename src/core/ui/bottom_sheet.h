#pragma once

#include "orvex/orvex_app_export.h"

#include "core/ui/overlay.h"

class QVBoxLayout;
class QVariantAnimation;

namespace orvex {

// A modal sheet that slides up from the bottom of the window over a dimmed
// scrim. Esc or a click on the scrim closes it without a result.
class ORVEX_APP_EXPORT BottomSheet : public Overlay
{
    Q_OBJECT
public:
    BottomSheet(QWidget *host, int maxPanelWidth = 560, QObject *owner = nullptr);

    QVBoxLayout *contentLayout() const { return m_content; }

    void open();
    // Slides out and deletes the sheet; `dismissed` is emitted when closed
    // without a choice.
    void close(bool dismissed = true);

signals:
    void dismissed();

protected:
    void placePanel() override;
    void dismiss() override { close(true); }

private:
    int m_maxPanelWidth;
    QVBoxLayout *m_content;
    QVariantAnimation *m_slide;
    qreal m_shown = 0;
    bool m_closing = false;
};

} // namespace orvex
