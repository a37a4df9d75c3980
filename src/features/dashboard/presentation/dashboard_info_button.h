#pragma once

#include "orvex/orvex_app_export.h"

#include <QPointer>
#include <QToolButton>

namespace orvex {

class OverlayDialog;

// Round "i" button beside a card title; opens a small dialog that explains
// the card, closed with "Entendi", Esc or a click beside it. The dialog is
// drawn inside the window and closes with the button, so a page rebuilt
// under it (a reload) takes it away cleanly.
class ORVEX_APP_EXPORT DashboardInfoButton : public QToolButton
{
    Q_OBJECT
public:
    DashboardInfoButton(QString title, QString explanation, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString explanation() const { return m_explanation; }
    // The open dialog, or none.
    QWidget *dialog() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showExplanation();

    QString m_title;
    QString m_explanation;
    QPointer<OverlayDialog> m_dialog;
};

} // namespace orvex
