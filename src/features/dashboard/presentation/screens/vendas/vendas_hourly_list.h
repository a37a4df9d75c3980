#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/hourly_sales.h"

#include <QWidget>

class QLabel;

namespace orvex {

namespace detail {

class PairRow;

// One of the two highlighted hours: icon in a tinted square, label, range, value.
class ORVEX_APP_EXPORT HighlightTile : public QWidget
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

// Where a ranking row draws its parts in a row `width` wide whose text line
// is `lineHeight` high: arrow, range, value (right-aligned), share
// (right-aligned) on the line, the bar under it across the row.
struct ORVEX_APP_EXPORT HourlyRowGeometry
{
    QRect arrow;
    QRect range;
    QRect value;
    QRect share;
    QRect bar;
    int height = 0;
    bool operator==(const HourlyRowGeometry &) const = default;
};
ORVEX_APP_EXPORT HourlyRowGeometry hourlyRowGeometry(int width, int lineHeight);

// One hour of the ranking: arrow, range, value, share and a bar. Painted as
// one widget: the list has a row per hour of the day, and the carousel one
// list per store.
class ORVEX_APP_EXPORT HourlyRow : public QWidget
{
    Q_OBJECT
public:
    enum class Mark { None, Best, Lowest };

    HourlyRow(const HourlySaleSlot &slot, double maximum, Mark mark, QWidget *parent = nullptr);
    Mark mark() const { return m_mark; }
    QString rangeText() const { return m_range; }
    QString valueText() const { return m_value; }
    QString shareText() const { return m_share; }
    double barFraction() const { return m_fraction; }
    QColor barColor() const { return m_color; }
    // "arrow_upward" for the best hour, "arrow_downward" for the lowest, empty otherwise.
    QString arrowIcon() const;
    HourlyRowGeometry rowGeometry() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int lineHeight() const;
    const QList<int> &textWidths() const;

    Mark m_mark;
    QString m_range;
    QString m_value;
    QString m_share;
    double m_fraction;
    QColor m_color;
    mutable QList<int> m_textWidths; // range, value, share
};

} // namespace detail

// The best and the lowest hour, side by side from 520 wide.
class ORVEX_APP_EXPORT VendasHighlightPair : public QWidget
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
class ORVEX_APP_EXPORT VendasHourlyList : public QWidget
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
