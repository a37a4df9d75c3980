#pragma once

#include "features/dashboard/domain/hourly_sales.h"

#include <QWidget>

class QLabel;

namespace orvex {

class VendasHorizontalBar;

namespace detail {

class PairRow;

// One of the two highlighted hours: icon in a tinted square, label, range, value.
class HighlightTile : public QWidget
{
    Q_OBJECT
public:
    HighlightTile(const QString &label,
                  const QString &iconName,
                  QRgb color,
                  const HourlySaleSlot &slot,
                  QWidget *parent = nullptr);
    QString rangeText() const;
    QString valueText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRgb m_color;
    QLabel *m_range;
    QLabel *m_value;
};

// One hour of the ranking: arrow, range, value, share and a bar.
class HourlyRow : public QWidget
{
    Q_OBJECT
public:
    enum class Mark { None, Best, Lowest };

    HourlyRow(const HourlySaleSlot &slot, double maximum, Mark mark, QWidget *parent = nullptr);
    Mark mark() const { return m_mark; }
    QString rangeText() const;
    QString valueText() const;
    QString shareText() const;
    VendasHorizontalBar *bar() const { return m_bar; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Mark m_mark;
    QLabel *m_range;
    QLabel *m_value;
    QLabel *m_share;
    VendasHorizontalBar *m_bar;
};

} // namespace detail

// The best and the lowest hour, side by side from 520 wide.
class VendasHighlightPair : public QWidget
{
    Q_OBJECT
public:
    VendasHighlightPair(const HourlySaleSlot &best,
                        const HourlySaleSlot &lowest,
                        QWidget *parent = nullptr);
    detail::HighlightTile *bestTile() const { return m_best; }
    detail::HighlightTile *lowestTile() const { return m_lowest; }
    detail::PairRow *row() const { return m_row; }

private:
    detail::HighlightTile *m_best;
    detail::HighlightTile *m_lowest;
    detail::PairRow *m_row;
};

// The hours ranked by sales, the best green, the lowest red, with their
// share; or "Nenhuma venda encontrada." without slots.
class VendasHourlyList : public QWidget
{
    Q_OBJECT
public:
    VendasHourlyList(const QList<HourlySaleSlot> &hourSlots,
                     const QString &title,
                     const QString &subtitle,
                     QWidget *parent = nullptr);
    QList<detail::HourlyRow *> rows() const;
};

} // namespace orvex
