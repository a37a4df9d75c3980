/*
 * Runs the life of a modal layer over a window: placement, focus, input and closing. An event
 * filter on the parent window keeps the layer at the window's size, and another on the panel
 * notices when its layout asks for a new size; both lead to placePanel(). Closing goes through
 * finish() or closeForOwner(), which share m_finished so that closed() is emitted at most once.
 * Plain deletion emits nothing and only arranges for the focus to return.
 */
#include "core/ui/overlay.h"

#include "core/theme/app_theme.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace orvex {

namespace {

constexpr double kScrimOpacity = 0.43;

} // namespace

Overlay::Overlay(QWidget *anchor, QObject &owner)
    : QWidget(anchor->window())
{
    // An explicit hide stops Qt from showing the overlay along with its parent when the window is
    // shown later; it waits for open().
    hide();
    setFocusPolicy(Qt::NoFocus);
    parentWidget()->installEventFilter(this);
    connect(&owner, &QObject::destroyed, this, &Overlay::closeForOwner);
}

Overlay::~Overlay()
{
    if (m_opened && !m_finished)
        giveFocusBackLater();
}

void Overlay::setPanel(QWidget *panel)
{
    if (m_panel)
        m_panel->removeEventFilter(this);
    m_panel = panel;
    if (m_panel)
        m_panel->installEventFilter(this);
}

void Overlay::open(QWidget *focus)
{
    if (m_finished)
        return;
    QWidget *current = QApplication::focusWidget();
    // Focus already inside the overlay is not recorded, so a second open() keeps the widget
    // remembered by the first.
    if (current && current->window() == window() && !isAncestorOf(current))
        m_previousFocus = current;
    m_opened = true;
    setGeometry(parentWidget()->rect());
    placePanel();
    show();
    raise();
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    else if (m_panel)
        m_panel->setFocus(Qt::OtherFocusReason);
}

void Overlay::finish()
{
    if (m_finished)
        return;
    // Set before the focus change, hide() and closed(), so a handler that calls finish() again
    // returns at once.
    m_finished = true;
    // Focus goes back before hiding, so Qt does not move it along the
    // window's chain first.
    if (m_previousFocus && (holdsFocus() || !QApplication::focusWidget()) &&
        m_previousFocus->isVisible() && m_previousFocus->isEnabled())
        m_previousFocus->setFocus(Qt::OtherFocusReason);
    hide();
    emit closed();
    deleteLater();
}

void Overlay::closeForOwner()
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_opened)
        giveFocusBackLater();
    hide();
    emit closed();
    deleteLater();
}

bool Overlay::holdsFocus() const
{
    QWidget *focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void Overlay::giveFocusBackLater()
{
    // Clearing the focus first leaves no focus widget, which is the condition the delayed call
    // checks; if another widget takes the focus in the meantime, it keeps it.
    if (holdsFocus())
        QApplication::focusWidget()->clearFocus();
    if (!m_previousFocus)
        return;
    const QPointer<QWidget> previous = m_previousFocus;
    // Bound to the widget: if it goes away with its window, nothing runs.
    QTimer::singleShot(0, previous.data(), [previous] {
        if (previous && !QApplication::focusWidget() && previous->isVisible() &&
            previous->isEnabled())
            previous->setFocus(Qt::OtherFocusReason);
    });
}

void Overlay::setScrimOpacity(qreal opacity)
{
    m_scrimOpacity = qBound(0.0, opacity, 1.0);
    update();
}

void Overlay::placePanel()
{
    if (!m_panel)
        return;
    // The window's size is applied last and so wins even over the panel's minimum: a 400 by 300
    // hint in a 1000 by 700 window lands at (300, 200), while in a window 350 wide the panel
    // becomes 350 wide.
    const QSize wanted = m_panel->sizeHint()
                             .expandedTo(m_panel->minimumSize())
                             .boundedTo(m_panel->maximumSize())
                             .boundedTo(size());
    m_panel->setGeometry(
        QRect(QPoint((width() - wanted.width()) / 2, (height() - wanted.height()) / 2), wanted));
}

void Overlay::schedulePlacement()
{
    if (m_placementPending)
        return;
    // Several layout requests in one turn of the event loop lead to a single placement. The flag
    // is cleared before the visibility test, so a request that arrives while hidden does not block
    // later ones.
    m_placementPending = true;
    QTimer::singleShot(0, this, [this] {
        m_placementPending = false;
        if (isVisible())
            placePanel();
    });
}

bool Overlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // The overlay must take its new size before placePanel() runs, since the panel is centred
        // from width() and height().
        setGeometry(parentWidget()->rect());
        placePanel();
    } else if (watched == m_panel && event->type() == QEvent::LayoutRequest && isVisible()) {
        schedulePlacement();
    }
    return QWidget::eventFilter(watched, event);
}

void Overlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), tinted(brand::night, kScrimOpacity * m_scrimOpacity));
}

void Overlay::mousePressEvent(QMouseEvent *event)
{
    event->accept(); // nothing under the scrim gets the click
    if (m_panel && m_panel->geometry().contains(event->position().toPoint()))
        return;
    emit outsideClicked();
    // The flag is read again after the signal, because a slot connected to it may already have
    // finished the overlay.
    if (m_dismissible && !m_finished)
        dismiss();
}

void Overlay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    emit escapePressed();
    if (m_dismissible && !m_finished)
        dismiss();
}

void Overlay::closeEvent(QCloseEvent *event)
{
    // QWidget::close() on an overlay is the same as finish().
    finish();
    event->accept();
}

bool Overlay::focusNextPrevChild(bool next)
{
    // While hiding, Qt moves the focus out of the overlay through here.
    if (!isVisible() || !m_panel)
        return QWidget::focusNextPrevChild(next);
    // Keep Tab inside the panel: walk the window's focus chain (which
    // follows setTabOrder) and stop at the next focusable panel widget.
    QWidget *start = QApplication::focusWidget();
    if (!start || !m_panel->isAncestorOf(start))
        start = m_panel;
    // Starting from the panel itself when the focus is elsewhere gives the walk an end: the chain
    // is circular, so it comes back to start after one round.
    QWidget *w = start;
    do {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (m_panel->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (w && w != start);
    // Returning true even when no widget qualified tells Qt the key was handled, so Tab does not
    // move on to the widgets under the scrim.
    return true;
}

} // namespace orvex
