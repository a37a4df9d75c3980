#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/dashboard_store.h"

#include <QAbstractButton>
#include <QStringList>
#include <QWidget>

namespace orvex {

// A store as a selectable chip: store icon (filled teal when selected) and
// the store's short label, elided at 260 px; the tooltip holds the details.
class ORVEX_APP_EXPORT StoreChip : public QAbstractButton
{
    Q_OBJECT
public:
    StoreChip(const DashboardStore &store, bool selected, QWidget *parent = nullptr);

    QString storeId() const { return m_storeId; }
    bool isSelectedStore() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_storeId;
    QString m_label;
    bool m_selected;
};

// "Todas as filiais": selects every store again after some were left out.
class ORVEX_APP_EXPORT AllStoresChip : public QAbstractButton
{
    Q_OBJECT
public:
    explicit AllStoresChip(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The compact one-line summary of the selection; flips the store list open.
class ORVEX_APP_EXPORT StoreSummaryBar : public QAbstractButton
{
    Q_OBJECT
public:
    explicit StoreSummaryBar(QWidget *parent = nullptr);

    void setSummary(const QString &summary);
    QString summary() const { return m_summary; }
    void setExpanded(bool expanded);
    QSize sizeHint() const override { return {240, 38}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_summary;
    bool m_expanded = false;
};

// The chips of every store, wrapping, after "Todas as filiais" while some store
// is not selected; "Nenhuma filial selecionada" when there are none.
class ORVEX_APP_EXPORT StoreTags : public QWidget
{
    Q_OBJECT
public:
    explicit StoreTags(QWidget *parent = nullptr);

    void setStores(const QList<DashboardStore> &stores, const QStringList &selectedIds);
    QList<StoreChip *> chips() const;
    // None while every store is selected.
    AllStoresChip *allStoresChip() const;

signals:
    void storeToggled(const QString &id);
    void allStoresRequested();

private:
    void clear();
};

} // namespace orvex
