#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/dashboard_store.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class QAbstractItemView;
class QMenu;
class QWidget;

namespace orvex {

// The way from a per-store figure to that store alone: a click on a store's
// row, card or bar opens a small menu with "Ver só esta filial" (the store
// alone is selected and the dashboard reloads) and "Todas as filiais" (every
// store again). One lives in the widget that holds the pages (the shell) and
// serves every per-store widget inside it; a widget outside any (a page built
// on its own, the office screen) offers nothing.
class ORVEX_APP_EXPORT StoreDrillDown : public QObject
{
    Q_OBJECT
public:
    // Serves the widgets inside `host`.
    explicit StoreDrillDown(QWidget *host);

    // The store directory and the selection the menu is offered against.
    void setStores(const QList<DashboardStore> &stores, const QStringList &selectedIds);

    // The directory's store that `reference` names: its id exactly, else its
    // CNPJ, code, name or short label as a payload writes them (case and
    // blanks aside). None when the directory has no such store.
    std::optional<DashboardStore> storeFor(const QString &reference) const;
    // Whether the menu of that store would have an entry: "Ver só esta filial"
    // unless it is already alone, "Todas as filiais" unless every store is.
    bool offersMenu(const QString &reference) const;
    // The menu for the store `reference` names, parented to `parent` and
    // deleted when it closes; none when there is nothing to offer.
    QMenu *menuFor(const QString &reference, QWidget *parent);

    // The one serving `widget`: the nearest up its parents, within its window.
    static StoreDrillDown *of(const QWidget *widget);

signals:
    void showOnlyRequested(const QString &storeId);
    void showAllRequested();

private:
    bool allSelected() const;

    QList<DashboardStore> m_stores;
    QStringList m_selectedIds;
};

// Makes `widget` the way into the store `reference` names (see storeFor):
// a click on it, or Enter, Space or the menu key while it has the focus,
// opens the store's menu there. It takes the keyboard focus in the Tab order
// and draws a focus ring while it has it. Clicks its own children take (a
// button's) stay theirs.
ORVEX_APP_EXPORT void attachStoreDrillDown(QWidget *widget, const QString &reference);

// The same for a list or table whose rows are stores: `storeOfRow` gives the
// reference of a row (empty: not a store). The mouse opens the menu of the
// row clicked, the keyboard that of the current row.
ORVEX_APP_EXPORT void attachStoreDrillDown(QAbstractItemView *view,
                                           std::function<QString(int row)> storeOfRow);

} // namespace orvex
