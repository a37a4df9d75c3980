#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace orvex {

// A modal dialog drawn inside the window: a dimmed scrim over the whole
// window and a rounded panel in its centre. Clicks on the scrim are "outside
// the dialog"; Tab stays inside the panel. Subclasses fill the panel and
// decide what an outside click and Esc do.
class OverlayDialog : public QWidget
{
    Q_OBJECT
public:
    OverlayDialog(QWidget *host, int maxPanelWidth);

    void setTitle(const QString &title);
    QVBoxLayout *bodyLayout() const { return m_body; }
    QHBoxLayout *actionsLayout() const { return m_actions; }
    QWidget *panel() const { return m_panel; }

    // Shows the dialog over the host's window and focuses `focus` (or the panel).
    void open(QWidget *focus = nullptr);
    // Hides the dialog and deletes it later.
    void finish();

signals:
    void outsideClicked();
    void escapePressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void layoutPanel();

    int m_maxPanelWidth;
    QWidget *m_panel;
    QLabel *m_title;
    QVBoxLayout *m_body;
    QHBoxLayout *m_actions;
};

} // namespace orvex
