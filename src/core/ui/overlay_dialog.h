#pragma once

#include "orvex/orvex_app_export.h"

#include "core/ui/overlay.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace orvex {

// A modal dialog drawn inside the window: a rounded panel in the centre of an
// Overlay, with a title, a body and a row of actions at the end. Subclasses
// fill the body and the actions and decide what an outside click and Esc do
// (or make it dismissible).
class ORVEX_APP_EXPORT OverlayDialog : public Overlay
{
    Q_OBJECT
public:
    OverlayDialog(QWidget *host, int maxPanelWidth, QObject *owner = nullptr);

    void setTitle(const QString &title);
    QVBoxLayout *bodyLayout() const { return m_body; }
    QHBoxLayout *actionsLayout() const { return m_actions; }

    // The information dialog: a title, an explanation shown as plain text and
    // one button that closes it, as do Esc and a click outside. Opened at once
    // over `anchor`'s window; `owner`'s end closes it.
    static OverlayDialog *showMessage(QWidget *anchor,
                                      const QString &title,
                                      const QString &text,
                                      const QString &buttonLabel = QStringLiteral("Entendi"),
                                      QObject *owner = nullptr);

protected:
    void placePanel() override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_maxPanelWidth;
    QLabel *m_title;
    QVBoxLayout *m_body;
    QHBoxLayout *m_actions;
};

} // namespace orvex
