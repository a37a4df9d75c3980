/*
 * Connects per-store widgets and table rows to a small menu that narrows the dashboard to one
 * store or widens it to all. attachStoreDrillDown creates a hook, an event filter owned by the
 * widget it watches, and the hook turns clicks, context menu requests and keys into popUpMenu
 * calls. The StoreDrillDown is looked up through the parents at the time of each event, so a hook
 * may be attached before its widget is placed in the dashboard. It resolves the reference against
 * the directory from setStores and builds the menu, whose entries emit its two signals.
 */
#include "features/dashboard/presentation/store_drill_down.h"

#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"
#include "features/dashboard/presentation/screens/vendas/vendas_store_matching.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSet>

namespace orvex {

namespace {

const QString kShowOnly = QStringLiteral("Ver só esta filial");
const QString kShowAll = QStringLiteral("Todas as filiais");
const QString kHint = QStringLiteral("Clique ou tecle Enter para ver só esta filial");

// A reference as a payload writes it: the digits of a CNPJ, else the text
// (trimmed, lower-cased) and then its digits.
QStringList referenceKeys(const QString &reference)
{
    const QStringList document = detail::documentKeys(reference);
    return document.isEmpty() ? detail::normalizeKeys({reference}) : document;
}

// Every way a payload may name a store of the directory.
QSet<QString> directoryKeys(const DashboardStore &store)
{
    QSet<QString> keys;
    for (const QString &key : detail::documentKeys(store.document))
        keys.insert(key);
    for (const QString &key :
         detail::normalizeKeys({store.id, store.code, store.name(), store.shortLabel()}))
        keys.insert(key);
    return keys;
}

// Enter on the numeric keypad carries KeypadModifier, so that modifier alone counts as none.
// Combinations such as Ctrl+Enter or Shift+Space are left to the widget.
bool opensMenu(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Menu:
        return key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
    default:
        return false;
    }
}

// OtherFocusReason is what setFocus() passes by default, so focus moved by code shows the ring
// just as Tab does, while focus from a mouse click does not.
bool fromKeyboard(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
}

// The teal ring around a store that has the keyboard focus, drawn over the
// widget's own children and letting every click through.
class FocusRing final : public QWidget
{
public:
    explicit FocusRing(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("storeDrillDownFocus"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    void showAt(const QRect &area)
    {
        setGeometry(area);
        // Raised at each showing, since children added after the ring was created would otherwise
        // lie above it.
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor::fromRgba(brand::teal), 2));
        painter.setBrush(Qt::NoBrush);
        // The 2 pixel pen is centred on the rectangle, so moving in by 1 keeps the whole stroke
        // visible: a ring of 100 by 40 is drawn along a rectangle of 98 by 38.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
};

// Opens the menu of the store `reference` names at `global`, when the widget
// is inside a dashboard that offers one.
bool popUpMenu(QWidget *widget, const QString &reference, const QPoint &global)
{
    // The result tells the hooks whether a menu really opened. They consume the event only on
    // true, so a widget with nothing to offer keeps its normal behaviour.
    if (reference.isEmpty())
        return false;
    StoreDrillDown *drill = StoreDrillDown::of(widget);
    if (!drill)
        return false;
    QMenu *menu = drill->menuFor(reference, widget);
    if (!menu)
        return false;
    // popup returns at once, unlike exec, so the event filter that led here is not held in a
    // nested event loop while the menu is open.
    menu->popup(global);
    return true;
}

// The hook of one widget that stands for one store.
class WidgetHook final : public QObject
{
public:
    WidgetHook(QWidget *widget, QString reference)
        : QObject(widget)
        , m_widget(widget)
        , m_reference(std::move(reference))
        , m_ring(new FocusRing(widget))
    {
        setObjectName(QStringLiteral("storeDrillDownHook"));
        // A focus policy that already includes Tab is kept as it is, and so is an accessible
        // description the widget brought along.
        if (!(widget->focusPolicy() & Qt::TabFocus))
            widget->setFocusPolicy(Qt::StrongFocus);
        if (widget->accessibleDescription().isEmpty())
            widget->setAccessibleDescription(kHint);
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_widget)
            return false;
        switch (event->type()) {
        // The name is looked up on Show and not in the constructor, where the widget may not yet
        // have parents that lead to a StoreDrillDown.
        case QEvent::Show:
            nameForAccessibility();
            break;
        case QEvent::Enter:
            offerByCursor();
            break;
        case QEvent::MouseButtonPress:
            // Pressing any other button clears the flag, so a left release counts only after a
            // left press on this widget.
            m_pressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
            break;
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint global = mouse->globalPosition().toPoint();
            // The release must also land inside the widget, because the widget keeps receiving
            // mouse events while the button is held. Dragging off it before letting go therefore
            // cancels the click.
            const bool click = m_pressed && mouse->button() == Qt::LeftButton &&
                               m_widget->rect().contains(m_widget->mapFromGlobal(global));
            m_pressed = false;
            if (click && popUpMenu(m_widget, m_reference, global))
                return true;
            break;
        }
        case QEvent::ContextMenu:
            if (popUpMenu(
                    m_widget, m_reference, static_cast<QContextMenuEvent *>(event)->globalPos()))
                return true;
            break;
        case QEvent::KeyPress:
            // A key press has no pointer position, so the menu opens 16 pixels from the left edge
            // at half height: at (16, 30) in a card 60 pixels high.
            if (opensMenu(static_cast<QKeyEvent *>(event)) &&
                popUpMenu(m_widget,
                          m_reference,
                          m_widget->mapToGlobal(QPoint(16, m_widget->height() / 2))))
                return true;
            break;
        case QEvent::FocusIn:
            if (fromKeyboard(static_cast<QFocusEvent *>(event)->reason()))
                m_ring->showAt(m_widget->rect());
            break;
        case QEvent::FocusOut:
            m_ring->hide();
            break;
        case QEvent::Resize:
            // Only a ring on display is resized; a hidden one takes the current size when focus
            // next shows it.
            if (m_ring->isVisible())
                m_ring->showAt(m_widget->rect());
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Asked again at each entry of the pointer, since setStores may have changed the selection,
    // and with it the offer, in the meantime.
    void offerByCursor()
    {
        const StoreDrillDown *drill = StoreDrillDown::of(m_widget);
        if (drill && drill->offersMenu(m_reference))
            m_widget->setCursor(Qt::PointingHandCursor);
        else
            m_widget->unsetCursor();
    }

    void nameForAccessibility()
    {
        // A name set by the widget's owner wins. Without a serving StoreDrillDown or a matching
        // store the name stays empty, and the next Show tries again.
        if (!m_widget->accessibleName().isEmpty())
            return;
        if (const StoreDrillDown *drill = StoreDrillDown::of(m_widget)) {
            if (const std::optional<DashboardStore> store = drill->storeFor(m_reference))
                m_widget->setAccessibleName(store->shortLabel());
        }
    }

    QWidget *m_widget;
    QString m_reference;
    FocusRing *m_ring;
    bool m_pressed = false;
};

// The hook of a list or table whose rows are stores.
class ViewHook final : public QObject
{
public:
    ViewHook(QAbstractItemView *view, std::function<QString(int)> storeOfRow)
        : QObject(view)
        , m_view(view)
        , m_viewport(view->viewport())
        , m_storeOfRow(std::move(storeOfRow))
        , m_ring(new FocusRing(view->viewport()))
    {
        setObjectName(QStringLiteral("storeDrillDownHook"));
        if (!(view->focusPolicy() & Qt::TabFocus))
            view->setFocusPolicy(Qt::StrongFocus);
        if (view->accessibleDescription().isEmpty())
            view->setAccessibleDescription(kHint);
        // Without tracking, move events arrive only while a button is held, and the hand cursor
        // could not follow the pointer from row to row.
        view->viewport()->setMouseTracking(true);
        // Keys and focus changes arrive at the view and mouse events at its viewport, so both are
        // watched, and eventFilter tells them apart.
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        // The ring follows the selection model the view has at this moment, so the view's model
        // must be set before the hook is attached.
        if (view->selectionModel()) {
            connect(view->selectionModel(),
                    &QItemSelectionModel::currentChanged,
                    this,
                    &ViewHook::placeRing);
        }
        // Scrolling changes where the current row lies and how much of it is visible, so the
        // ring's area is worked out again.
        for (QScrollBar *bar : {view->horizontalScrollBar(), view->verticalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this, &ViewHook::placeRing);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Events the view's own destruction sends find it a plain widget.
        if (!qobject_cast<QAbstractItemView *>(static_cast<QObject *>(m_view)))
            return false;
        if (watched == m_viewport)
            return viewportEvent(event);
        if (watched != m_view)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (opensMenu(static_cast<QKeyEvent *>(event))) {
                const int row = currentRow();
                const QRect area = rowRect(row);
                if (popUpMenu(m_view,
                              storeOf(row),
                              m_viewport->mapToGlobal(QPoint(area.left() + 16, area.center().y()))))
                    return true;
            }
            break;
        case QEvent::ContextMenu: {
            const auto *menu = static_cast<QContextMenuEvent *>(event);
            // Only a request from the keyboard is answered here, with the current row. One from
            // the mouse belongs to viewportEvent, which uses the row under the pointer.
            if (menu->reason() == QContextMenuEvent::Keyboard) {
                const QRect area = rowRect(currentRow());
                if (popUpMenu(m_view,
                              storeOf(currentRow()),
                              m_viewport->mapToGlobal(QPoint(area.left() + 16, area.center().y()))))
                    return true;
            }
            break;
        }
        case QEvent::FocusIn:
            m_keyboardFocus = fromKeyboard(static_cast<QFocusEvent *>(event)->reason());
            // Entering by keyboard with no current row makes the first row current, which gives
            // the ring a place and the arrow keys a start. An empty model is left alone.
            if (m_keyboardFocus && !m_view->currentIndex().isValid() && m_view->model() &&
                m_view->model()->rowCount(m_view->rootIndex()) > 0)
                m_view->setCurrentIndex(m_view->model()->index(0, 0, m_view->rootIndex()));
            placeRing();
            break;
        case QEvent::FocusOut:
            m_keyboardFocus = false;
            placeRing();
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool viewportEvent(QEvent *event)
    {
        switch (event->type()) {
        case QEvent::MouseMove: {
            // Checked per row, since some rows may be no store. Off the rows, rowAt gives -1,
            // storeOf turns that into an empty reference, and the cursor goes back to normal.
            const int row = rowAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            const StoreDrillDown *drill = StoreDrillDown::of(m_view);
            if (drill && drill->offersMenu(storeOf(row)))
                m_viewport->setCursor(Qt::PointingHandCursor);
            else
                m_viewport->unsetCursor();
            break;
        }
        case QEvent::MouseButtonPress: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // -1 means that no left press on a row is pending, so a press with another button also
            // drops an earlier one.
            m_pressedRow =
                mouse->button() == Qt::LeftButton ? rowAt(mouse->position().toPoint()) : -1;
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const int row = rowAt(mouse->position().toPoint());
            // Press and release must hit the same row: pressing on row 3 and letting go on row 4
            // is no click. The check for row >= 0 keeps two misses, -1 and -1, from counting as a
            // match.
            const bool click = mouse->button() == Qt::LeftButton && row >= 0 && row == m_pressedRow;
            m_pressedRow = -1;
            if (click && popUpMenu(m_view, storeOf(row), mouse->globalPosition().toPoint()))
                return true;
            break;
        }
        case QEvent::ContextMenu: {
            const auto *menu = static_cast<QContextMenuEvent *>(event);
            if (popUpMenu(m_view, storeOf(rowAt(menu->pos())), menu->globalPos()))
                return true;
            break;
        }
        case QEvent::Resize:
            placeRing();
            break;
        default:
            break;
        }
        return false;
    }

    int rowAt(const QPoint &position) const
    {
        const QModelIndex index = m_view->indexAt(position);
        return index.isValid() ? index.row() : -1;
    }

    // Falls back to row 0 when nothing is current. In an empty model that row does not exist, and
    // the range checks in storeOf and rowRect then give an empty result.
    int currentRow() const
    {
        const QModelIndex current = m_view->currentIndex();
        return current.isValid() ? current.row() : 0;
    }

    QString storeOf(int row) const
    {
        const QAbstractItemModel *model = m_view->model();
        // The caller's function is asked only about rows that exist, so it needs no range check
        // for -1 or for a row past the end.
        if (!model || row < 0 || row >= model->rowCount(m_view->rootIndex()))
            return {};
        return m_storeOfRow(row);
    }

    // The whole row in the viewport, every column.
    QRect rowRect(int row) const
    {
        const QAbstractItemModel *model = m_view->model();
        if (!model || row < 0 || row >= model->rowCount(m_view->rootIndex()))
            return {};
        // The cells are united and then cut to the viewport: three cells of 100 by 30 make 300 by
        // 30, and a viewport 250 wide leaves 250 by 30. A row scrolled out of sight leaves an
        // empty rectangle, which makes placeRing hide the ring.
        QRect area;
        for (int column = 0, columns = model->columnCount(m_view->rootIndex()); column < columns;
             ++column)
            area |= m_view->visualRect(model->index(row, column, m_view->rootIndex()));
        return area.intersected(m_viewport->rect());
    }

    void placeRing()
    {
        // Focus gained by a click shows no ring, even if the arrow keys then move the current row,
        // because m_keyboardFocus is set only when focus arrives.
        const QRect area = m_keyboardFocus && m_view->hasFocus() ? rowRect(currentRow()) : QRect();
        if (area.isEmpty())
            m_ring->hide();
        else
            m_ring->showAt(area);
    }

    QAbstractItemView *m_view;
    QWidget *m_viewport;
    std::function<QString(int)> m_storeOfRow;
    FocusRing *m_ring;
    int m_pressedRow = -1;
    bool m_keyboardFocus = false;
};

} // namespace

StoreDrillDown::StoreDrillDown(QWidget *host)
    : QObject(host)
{
    setObjectName(QStringLiteral("storeDrillDown"));
}

void StoreDrillDown::setStores(const QList<DashboardStore> &stores, const QStringList &selectedIds)
{
    // Nothing is announced: cursors and menus read these lists when they are next needed, and a
    // menu already open keeps its entries.
    m_stores = stores;
    m_selectedIds = selectedIds;
}

std::optional<DashboardStore> StoreDrillDown::storeFor(const QString &reference) const
{
    const QString trimmed = reference.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Exact ids are tried over the whole directory before any looser key. A store with id 12 is
    // therefore found even when an earlier store has 12 as its code.
    for (const DashboardStore &store : m_stores) {
        if (store.id == trimmed)
            return store;
    }
    // The reference's own text first, its digits only after: "Loja 2" is the
    // store named so before the one whose id is 2.
    QList<QSet<QString>> keys;
    keys.reserve(m_stores.size());
    for (const DashboardStore &store : m_stores)
        keys.append(directoryKeys(store));
    // The order of the keys outranks the order of the directory: with keys A and then B, a later
    // store holding A wins over an earlier one holding only B. When several stores share a key,
    // the first in the directory is taken.
    for (const QString &key : referenceKeys(trimmed)) {
        for (qsizetype i = 0; i < m_stores.size(); ++i) {
            if (keys.at(i).contains(key))
                return m_stores.at(i);
        }
    }
    return std::nullopt;
}

// Also true for an empty directory, but offersMenu never gets this far then, because storeFor
// finds no store.
bool StoreDrillDown::allSelected() const
{
    for (const DashboardStore &store : m_stores) {
        if (!m_selectedIds.contains(store.id))
            return false;
    }
    return true;
}

bool StoreDrillDown::offersMenu(const QString &reference) const
{
    const std::optional<DashboardStore> store = storeFor(reference);
    if (!store)
        return false;
    // With stores A, B and C and only A selected, A still offers the way back to all, while B and
    // C offer both entries. If A is the whole directory and is selected, neither entry would
    // change anything and no menu is offered.
    const bool alone = m_selectedIds == QStringList{store->id};
    return !alone || !allSelected();
}

QMenu *StoreDrillDown::menuFor(const QString &reference, QWidget *parent)
{
    const std::optional<DashboardStore> store = storeFor(reference);
    // The two conditions in offersMenu are the same ones that add the entries below, so a menu
    // that gets built has at least one of them. Passing the resolved id makes the second lookup an
    // exact match.
    if (!store || !offersMenu(store->id))
        return nullptr;
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("storeDrillDownMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *title = menu->addAction(icon(QStringLiteral("store")), store->shortLabel());
    title->setObjectName(QStringLiteral("storeDrillDownStore"));
    // Disabled because it only serves as a heading that names the store.
    title->setEnabled(false);
    menu->addSeparator();
    // Queued: the page holding the menu is replaced by the load they start.
    if (m_selectedIds != QStringList{store->id}) {
        QAction *only = menu->addAction(icon(QStringLiteral("storefront")), kShowOnly);
        only->setObjectName(QStringLiteral("storeDrillDownOnly"));
        // The receiver is this object and not the menu, so the queued call still arrives after the
        // menu has deleted itself. The id is copied because the local store ends with this
        // function.
        connect(
            only,
            &QAction::triggered,
            this,
            [this, id = store->id] { emit showOnlyRequested(id); },
            Qt::QueuedConnection);
        menu->setActiveAction(only);
    }
    if (!allSelected()) {
        QAction *all = menu->addAction(icon(QStringLiteral("business")), kShowAll);
        all->setObjectName(QStringLiteral("storeDrillDownAll"));
        connect(
            all,
            &QAction::triggered,
            this,
            [this] { emit showAllRequested(); },
            Qt::QueuedConnection);
        // Made active only when the single-store entry is absent, since that entry takes
        // precedence.
        if (!menu->activeAction())
            menu->setActiveAction(all);
    }
    return menu;
}

StoreDrillDown *StoreDrillDown::of(const QWidget *widget)
{
    for (const QWidget *at = widget; at; at = at->parentWidget()) {
        // Only direct children are searched, so a StoreDrillDown that serves some other branch
        // deeper down is not picked up.
        if (auto *drill = at->findChild<StoreDrillDown *>(QString(), Qt::FindDirectChildrenOnly))
            return drill;
        // Tested after the search, so the window itself can be the host, but a dialog does not
        // reach into the window that owns it.
        if (at->isWindow())
            break;
    }
    return nullptr;
}

void attachStoreDrillDown(QWidget *widget, const QString &reference)
{
    // A blank reference leaves the widget untouched, without a Tab stop or a hint. The hook makes
    // itself a child of the widget, which then deletes it.
    if (widget && !reference.trimmed().isEmpty())
        new WidgetHook(widget, reference);
}

void attachStoreDrillDown(QAbstractItemView *view, std::function<QString(int row)> storeOfRow)
{
    if (view && storeOfRow)
        new ViewHook(view, std::move(storeOfRow));
}

} // namespace orvex
