#pragma once

#include <QWidget>

class QVBoxLayout;
class QVariantAnimation;

namespace orvex {

// A modal sheet that slides up from the bottom of the window over a dimmed
// scrim. Esc or a click on the scrim closes it without a result.
class BottomSheet : public QWidget
{
    Q_OBJECT
public:
    BottomSheet(QWidget *host, int maxPanelWidth = 560);

    QVBoxLayout *contentLayout() const { return m_content; }
    QWidget *panel() const { return m_panel; }

    void open();
    // Slides out and deletes the sheet; `dismissed` is emitted when closed
    // without a choice.
    void close(bool dismissed = true);

signals:
    void dismissed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placePanel(qreal shown);

    int m_maxPanelWidth;
    QWidget *m_panel;
    QVBoxLayout *m_content;
    QVariantAnimation *m_slide;
    qreal m_shown = 0;
    bool m_closing = false;
};

} // namespace orvex
