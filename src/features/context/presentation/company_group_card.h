#pragma once

#include "orvex/orvex_app_export.h"

#include "features/auth/domain/access_scope.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>

namespace orvex {

// One company group: business icon, name (or id) on one line, number of
// enabled stores, forward arrow. Clicking it selects the group.
class ORVEX_APP_EXPORT CompanyGroupCard : public QAbstractButton
{
    Q_OBJECT
public:
    CompanyGroupCard(const CompanyGroupAccess &group, QWidget *parent = nullptr);

    const CompanyGroupAccess &group() const { return m_group; }
    QString displayName() const;
    static QString storeCountText(qsizetype count);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CompanyGroupAccess m_group;
};

// The grid of group cards: two columns (width to height 2.8) from 640
// pixels of width, otherwise one (3.4); 12 pixels between cells.
class ORVEX_APP_EXPORT CompanyGroupGrid : public QWidget
{
    Q_OBJECT
public:
    explicit CompanyGroupGrid(QWidget *parent = nullptr);

    void setGroups(const QList<CompanyGroupAccess> &groups,
                   const std::function<void(const CompanyGroupAccess &)> &onSelect);
    QList<CompanyGroupCard *> cards() const { return m_cards; }

    static int columnsFor(int width) { return width >= 640 ? 2 : 1; }
    static int cellHeightFor(int width);
    int columns() const { return columnsFor(width()); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _place();

    QList<CompanyGroupCard *> m_cards;
};

} // namespace orvex
