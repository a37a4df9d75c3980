#pragma once

#include "orvex/orvex_app_export.h"

#include <QPointer>
#include <QWidget>

namespace orvex {

// A modal layer drawn inside a top-level window: a child of the window that
// covers all of it, dims it with a scrim and holds one panel. It follows the
// window's size, keeps Tab inside the panel and reports clicks on the scrim
// ("outside") and Esc. Closing gives the focus back to the widget that had it
// before the overlay opened.
//
// It is safe to delete at any time: when given an owner, the owner's
// destruction closes it at once (a page that opened a dialog and is rebuilt
// takes the dialog with it), and deleting it while open leaves the window
// usable. Subclasses build the panel, hand it over with setPanel() and place
// it in placePanel().
class ORVEX_APP_EXPORT Overlay : public QWidget
{
    Q_OBJECT
public:
    // `anchor` is any widget of the window; the overlay becomes a child of its
    // top-level window.
    explicit Overlay(QWidget *anchor, QObject *owner = nullptr);
    ~Overlay() override;

    QWidget *panel() const { return m_panel; }

    // When dismissible, Esc and a click on the scrim call dismiss(); the
    // signals are emitted either way.
    void setDismissible(bool dismissible) { m_dismissible = dismissible; }
    bool isDismissible() const { return m_dismissible; }

    // Shows the overlay above everything in the window and focuses `focus`
    // (or the panel).
    void open(QWidget *focus = nullptr);
    // Hides the overlay now, gives the focus back, emits closed() and deletes
    // it later. Only the first call counts.
    void finish();
    bool isFinished() const { return m_finished; }

    // Opacity of the scrim, 0 to 1 (a sliding sheet fades it in).
    void setScrimOpacity(qreal opacity);
    qreal scrimOpacity() const { return m_scrimOpacity; }

signals:
    void outsideClicked();
    void escapePressed();
    void closed();

protected:
    void setPanel(QWidget *panel);
    // Places the panel inside rect(); called on open, on every resize of the
    // window and when the panel's layout asks for a new size. The default
    // centres it at its size hint, kept inside the window.
    virtual void placePanel();
    // What Esc and an outside click do on a dismissible overlay.
    virtual void dismiss() { finish(); }

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void schedulePlacement();
    bool holdsFocus() const;
    // Closing by deletion or by the owner's end: the window may be going away
    // too, so the focus goes back on the next turn of the event loop.
    void giveFocusBackLater();
    void closeForOwner();

    QWidget *m_panel = nullptr;
    QPointer<QWidget> m_previousFocus;
    qreal m_scrimOpacity = 1.0;
    bool m_dismissible = false;
    bool m_opened = false;
    bool m_finished = false;
    bool m_placementPending = false;
};

} // namespace orvex
