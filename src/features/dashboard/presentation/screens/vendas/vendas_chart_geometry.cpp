/*
 * Turns sales figures into the percentages, texts and rectangles that the cards and charts show,
 * through free functions that keep no state and draw nothing. For the daily chart, dailyBars()
 * reduces each total to a fraction of the best day, and dailyBarLayout() turns those fractions
 * into boxes for a given canvas size. For the hourly chart, the slots must be in hour order and
 * the maximum known before hourlyChartGeometry() runs; slotsInHourOrder() and largestSlotTotal()
 * supply them. All coordinates grow rightwards and downwards, as in Qt's painter.
 */
#include "features/dashboard/presentation/screens/vendas/vendas_chart_geometry.h"

#include "core/formatters/number_formatters.h"
#include "features/dashboard/presentation/screens/vendas/vendas_formatters.h"

#include <algorithm>
#include <cmath>

namespace orvex {

namespace {

constexpr double kLeft = 58;
constexpr double kRight = 12;
constexpr double kTop = 12;
constexpr double kBottom = 38;
constexpr int kGridSteps = 4;

constexpr double kDayLabelHeight = 16;
constexpr double kDayLabelGap = 6;

} // namespace

double salesVariation(double current, double reference)
{
    // Guards the division. Otherwise 120 against 100 gives 20, and 80 against 100 gives -20.
    if (reference == 0)
        return 0;
    return (current - reference) / reference * 100.0;
}

QDate sameDayOneYearBack(QDate date)
{
    if (!date.isValid())
        return date;
    const int year = date.year() - 1;
    // The year before a leap year is never a leap year, so 29 February 2024 needs a real day in
    // 2023; QDate(2023, 2, 29) would be invalid.
    if (date.month() == 2 && date.day() == 29 && !QDate::isLeapYear(year))
        return QDate(year, 3, 1);
    return QDate(year, date.month(), date.day());
}

QString previousPeriodLabel(QDate start, QDate end)
{
    const QDate from = sameDayOneYearBack(start);
    const QDate to = sameDayOneYearBack(end);
    // Compares the moved dates, not the given ones: 29 February to 1 March 2024 both land on 1
    // March 2023 and show as one date.
    if (from == to)
        return vendasFullDate(from);
    return vendasFullDate(from) + QStringLiteral(" a ") + vendasFullDate(to);
}

QString goalAttainmentText(double total, double goal)
{
    // A negative goal is treated like a missing one. Above the goal nothing is capped: 150 against
    // 100 gives "150%".
    if (goal <= 0)
        return QStringLiteral("0%");
    const double percent = total / goal * 100.0;
    return (percent < 0 ? QStringLiteral("-") : QString()) + fixedMagnitude(percent, 0) +
           QLatin1Char('%');
}

QList<DailyBar> dailyBars(const QList<DailySalePoint> &points)
{
    // Starting at 0 means negative totals never become the maximum, so the ratio below is never
    // divided by a negative number.
    double maximum = 0;
    for (const DailySalePoint &point : points)
        maximum = std::max(maximum, point.total);
    QList<DailyBar> bars;
    bars.reserve(points.size());
    for (const DailySalePoint &point : points) {
        const double ratio = maximum > 0 ? point.total / maximum : 0.0;
        const QDate day = point.date.date();
        // With a best day of 1000, a total of 10 gives 0.01 and is raised to 0.04; a negative
        // total ends at the same stub. The equality test is exact because the maximum is a copy of
        // one of the totals, and days that tie for it are all marked.
        bars.append({std::clamp(ratio, kDailyBarMinFraction, 1.0),
                     point.total == maximum,
                     QString::number(day.day()),
                     vendasFullDate(day) + QLatin1Char('\n') + vendasCurrency(point.total)});
    }
    return bars;
}

QList<DailyBarBoxes> dailyBarLayout(const QList<DailyBar> &bars, QSizeF size)
{
    QList<DailyBarBoxes> boxes;
    if (bars.isEmpty() || size.width() <= 0)
        return boxes;
    const double column = size.width() / double(bars.size());
    // Ten bars in 300 give columns of 30 and the full inset of 4, so bars are 22 wide. In columns
    // of 20 the inset shrinks to 3, leaving 14.
    const double inset = std::min(4.0, column * 0.15);
    // At the chart's height of 190 this leaves 168 for the bars; a canvas lower than the label row
    // and gap gives 0, not a negative height.
    const double barArea = std::max(0.0, size.height() - kDayLabelHeight - kDayLabelGap);
    boxes.reserve(bars.size());
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const double left = double(i) * column;
        const double height = barArea * bars.at(i).fraction;
        // Since y grows downwards, starting at barArea - height puts the foot of each bar on the
        // same line. The label takes the whole column, without the inset.
        boxes.append({QRectF(left + inset, barArea - height, column - 2 * inset, height),
                      QRectF(left, size.height() - kDayLabelHeight, column, kDayLabelHeight)});
    }
    return boxes;
}

QList<HourlySaleSlot> rankedSlots(const QList<HourlySaleSlot> &hourSlots)
{
    QList<HourlySaleSlot> ranked = hourSlots;
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) {
        return a.total > b.total;
    });
    return ranked;
}

QList<HourlySaleSlot> slotsInHourOrder(const QList<HourlySaleSlot> &hourSlots)
{
    QList<HourlySaleSlot> sorted = hourSlots;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) {
        // Text order equals hour order only while the labels are zero-padded: "09:00" sorts before
        // "10:00", but "9:00" would sort after it.
        return a.startLabel < b.startLabel;
    });
    return sorted;
}

double largestSlotTotal(const QList<HourlySaleSlot> &hourSlots)
{
    double maximum = 0;
    for (const HourlySaleSlot &slot : hourSlots)
        maximum = std::max(maximum, slot.total);
    return maximum;
}

QList<int> hourLabelIndexes(int slotCount)
{
    QList<int> indexes;
    // Integer form of rounding n / 6 up: 24 slots give a step of 4 and the indexes 0, 4, 8, 12,
    // 16, 20 and 23. The last is added even when it is off the step.
    const int step = slotCount <= 8 ? 1 : (slotCount + 5) / 6;
    for (int j = 0; j < slotCount; ++j) {
        if (j == 0 || j == slotCount - 1 || j % step == 0)
            indexes.append(j);
    }
    return indexes;
}

HourlyChartGeometry
hourlyChartGeometry(const QList<HourlySaleSlot> &sortedSlots, double maximum, QSizeF size)
{
    HourlyChartGeometry g;
    const double plotWidth = size.width() - kLeft - kRight;
    const double plotHeight = size.height() - kTop - kBottom;
    // A canvas up to 70 wide or 50 high has no room left inside the margins, so the caller gets an
    // empty geometry with drawable still false.
    if (plotWidth <= 0 || plotHeight <= 0)
        return g;
    g.drawable = true;
    g.plot = QRectF(kLeft, kTop, plotWidth, plotHeight);

    for (int i = 0; i <= kGridSteps; ++i) {
        const double y = kTop + i * plotHeight / kGridSteps;
        const double value = maximum == 0 ? 0.0 : maximum * (kGridSteps - i) / kGridSteps;
        // Moving the box up by 7, half the label line height, centres it on the grid line. Its
        // right edge at 50 stays 8 short of the plot.
        g.grid.append({y,
                       kLeft,
                       size.width() - kRight,
                       formatBrazilianNumber(value, 0),
                       QRectF(0, y - 7, 50, kHourlyLabelLineHeight)});
    }

    const qsizetype n = sortedSlots.size();
    g.points.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        // A single slot sits in the middle of the plot, which also avoids dividing by n - 1 = 0.
        const double x =
            n == 1 ? kLeft + plotWidth / 2 : kLeft + double(i) * plotWidth / double(n - 1);
        // The clamp keeps points inside the plot when a total is negative or above the maximum
        // passed in.
        const double ratio =
            maximum == 0 ? 0.0 : std::clamp(sortedSlots.at(i).total / maximum, 0.0, 1.0);
        g.points.append(QPointF(x, kTop + (1 - ratio) * plotHeight));
    }

    for (int index : hourLabelIndexes(int(n))) {
        const double x = g.points.at(index).x();
        // The plot ends at 12 + plotHeight, so these boxes start 12 below it, each 52 wide and
        // centred on its point.
        g.hourLabels.append({index,
                             sortedSlots.at(index).startLabel,
                             QRectF(x - 26, 24 + plotHeight, 52, kHourlyLabelLineHeight)});
    }
    return g;
}

} // namespace orvex
