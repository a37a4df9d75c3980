#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/comparative_sales_data.h"
#include "features/dashboard/domain/hourly_sales.h"

#include <QDate>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The arithmetic behind the sales page's cards and charts, kept apart from the
// widgets so that it can be checked without painting.
namespace orvex {

// (current - reference) / reference x 100, or 0 against a reference of 0.
ORVEX_APP_EXPORT double salesVariation(double current, double reference);
// The same month and day one year back; 29 February becomes 1 March.
ORVEX_APP_EXPORT QDate sameDayOneYearBack(QDate date);
// The period moved one year back: "dd/MM/yyyy", or "dd/MM/yyyy a dd/MM/yyyy".
ORVEX_APP_EXPORT QString previousPeriodLabel(QDate start, QDate end);
// total / goal x 100 without decimals and "%", or "0%" without a goal.
ORVEX_APP_EXPORT QString goalAttainmentText(double total, double goal);

// Daily bar chart: 190 high in all, the day label under each bar.
inline constexpr int kDailyChartHeight = 190;
inline constexpr double kDailyBarMinFraction = 0.04; // every day keeps a visible stub

struct ORVEX_APP_EXPORT DailyBar
{
    double fraction = 0;  // of the bar area's height, 0.04..1
    bool largest = false; // drawn green
    QString dayLabel;     // day of the month without a leading zero
    QString tooltip;      // full date, line break, currency
    bool operator==(const DailyBar &) const = default;
};

ORVEX_APP_EXPORT QList<DailyBar> dailyBars(const QList<DailySalePoint> &points);

struct ORVEX_APP_EXPORT DailyBarBoxes
{
    QRectF bar;
    QRectF label;
};

// Boxes of the bars in a canvas of `size`: equal columns, bars growing up
// from the label row.
ORVEX_APP_EXPORT QList<DailyBarBoxes> dailyBarLayout(const QList<DailyBar> &bars, QSizeF size);

// Hourly slots.

// Largest total first; equal totals keep their order.
ORVEX_APP_EXPORT QList<HourlySaleSlot> rankedSlots(const QList<HourlySaleSlot> &hourSlots);
// By start label, compared as text; equal labels keep their order.
ORVEX_APP_EXPORT QList<HourlySaleSlot> slotsInHourOrder(const QList<HourlySaleSlot> &hourSlots);
// The largest total, never below 0.
ORVEX_APP_EXPORT double largestSlotTotal(const QList<HourlySaleSlot> &hourSlots);
// Slots whose start label is drawn under the line chart: all up to 8 slots,
// else every ceil(n / 6)-th, the first and the last.
ORVEX_APP_EXPORT QList<int> hourLabelIndexes(int slotCount);

// The hourly line chart's plot: margins 58 left, 12 right, 12 top, 38 bottom.
struct ORVEX_APP_EXPORT HourlyChartGeometry
{
    struct ORVEX_APP_EXPORT GridLine
    {
        double y = 0;
        double x1 = 0;
        double x2 = 0;
        QString label;
        QRectF labelBox; // right-aligned text
    };
    struct ORVEX_APP_EXPORT HourLabel
    {
        int index = 0;
        QString text;
        QRectF box; // centred text
    };

    bool drawable = false; // false when the plot has no width or no height
    QRectF plot;
    QList<GridLine> grid; // top (the maximum) to bottom (0)
    QList<QPointF> points;
    QList<HourLabel> hourLabels;
};

inline constexpr double kHourlyLabelLineHeight = 14;

ORVEX_APP_EXPORT HourlyChartGeometry hourlyChartGeometry(const QList<HourlySaleSlot> &sortedSlots,
                                                         double maximum,
                                                         QSizeF size);

} // namespace orvex
