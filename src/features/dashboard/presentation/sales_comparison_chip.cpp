/*
 * Compares a sales figure with earlier ones and shows the results as a row of small pills. For
 * each reference the row builder computes the change, a short label and a two-line tooltip, then
 * puts a chip into a flow layout. The chip receives finished texts and derives its colour and
 * arrow from the direction alone. Its size hint and its painting add up the same widths, so the
 * two have to be changed together.
 */
#include "features/dashboard/presentation/sales_comparison_chip.h"

#include "core/formatters/number_formatters.h"
#include "core/theme/app_theme.h"
#include "core/ui/flow_layout.h"
#include "core/ui/material_icon.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace orvex {

namespace {

constexpr int kHeight = 26;
constexpr int kPadding = 10;
constexpr int kArrowSize = 14;
constexpr int kGap = 4;

// Measuring and painting both take their fonts from these two functions; a different font in one
// place would cut the text or leave a gap.
QFont figureFont()
{
    return AppTheme::font(typeSize::small + 1, QFont::Bold);
}

QFont labelFont()
{
    return AppTheme::font(typeSize::small, QFont::Medium);
}

// "terça" -> "terça passada"; Saturday and Sunday are masculine.
QString lastWeekday(const QDate &day)
{
    static const QString names[] = {QStringLiteral("segunda passada"),
                                    QStringLiteral("terça passada"),
                                    QStringLiteral("quarta passada"),
                                    QStringLiteral("quinta passada"),
                                    QStringLiteral("sexta passada"),
                                    QStringLiteral("sábado passado"),
                                    QStringLiteral("domingo passado")};
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so Tuesday reads names[1]. An invalid
    // date returns 0 and would read before the array, hence the check.
    return day.isValid() ? names[day.dayOfWeek() - 1] : QStringLiteral("semana passada");
}

// dd/MM, with the year when it is not the year of `current`.
QString dayText(const QDate &day, const QDate &current)
{
    // An empty text makes withDays() leave out the brackets.
    if (!day.isValid())
        return {};
    // Seen from 3 January, 27 December is written with its year, which avoids taking it for a day
    // still to come.
    return day.toString(day.year() == current.year() ? QStringLiteral("dd/MM")
                                                     : QStringLiteral("dd/MM/yyyy"));
}

QString spanText(const QDate &start, const QDate &end, const QDate &current)
{
    // A single day, or a span without a valid end, is written as one date.
    if (start == end || !end.isValid())
        return dayText(start, current);
    return dayText(start, current) + QStringLiteral(" a ") + dayText(end, current);
}

QString withDays(const QString &name, const QString &days)
{
    return days.isEmpty() ? name : name + QStringLiteral(" (") + days + QLatin1Char(')');
}

QString referenceName(const SalesComparisons &comparisons, const SalesComparisonReference &r)
{
    // The end of the current span decides whether a date needs its year.
    const QDate current = comparisons.end;
    switch (r.kind) {
    case SalesComparisonKind::yesterday:
        return withDays(QStringLiteral("Ontem"), dayText(r.start, current));
    case SalesComparisonKind::sameWeekdayLastWeek: {
        QString name = lastWeekday(r.start);
        // The weekday names are lower case to follow "vs "; here the name opens a line of the
        // tooltip. The change is made on a copy, so the shared names stay as they are.
        name[0] = name[0].toUpper();
        return withDays(name, dayText(r.start, current));
    }
    case SalesComparisonKind::sameDayLastYear:
        // Formatted directly rather than through dayText(), so the year is shown whatever the
        // current date.
        return withDays(QStringLiteral("Mesmo dia do ano passado"),
                        r.start.isValid() ? r.start.toString(QStringLiteral("dd/MM/yyyy"))
                                          : QString());
    case SalesComparisonKind::previousPeriod:
        // The period's text follows the switch, so the function also returns a value for a kind
        // outside the listed ones.
        break;
    }
    return withDays(QStringLiteral("Período anterior"), spanText(r.start, r.end, current));
}

QString untilText(const QTime &until)
{
    // Starts with a space because it is appended straight to a name; without a valid time it adds
    // nothing.
    return until.isValid() ? QStringLiteral(" até ") + until.toString(QStringLiteral("HH:mm"))
                           : QString();
}

} // namespace

SalesChange salesChange(double current, std::optional<double> base)
{
    // Growth over a missing, zero, negative or non-finite base has no useful percentage, so these
    // cases share one answer.
    if (!base || !std::isfinite(*base) || *base <= 0 || !std::isfinite(current))
        return {SalesChange::Direction::noHistory, QStringLiteral("sem histórico")};
    // Counts in tenths of a percent, the precision shown: 1123.4 against 1000 gives 123.4, rounded
    // to 123, or 12.3 %.
    const double tenths = std::round((current - *base) / *base * 1000.0);
    // Tested after rounding so that the direction agrees with the text: 1000.4 against 1000 gives
    // 0.4 tenths, which counts as flat instead of a rise of zero.
    if (tenths == 0)
        return {SalesChange::Direction::flat, QStringLiteral("0,0%")};
    // Formatted without its sign, which is put in front below so that a rise gets a plus.
    const QString magnitude = formatBrazilianPercent(std::fabs(tenths) / 10.0, 1);
    return tenths > 0 ? SalesChange{SalesChange::Direction::up, QLatin1Char('+') + magnitude}
                      : SalesChange{SalesChange::Direction::down, QLatin1Char('-') + magnitude};
}

QString salesComparisonLabel(const SalesComparisonReference &reference)
{
    switch (reference.kind) {
    case SalesComparisonKind::yesterday:
        return QStringLiteral("vs ontem");
    case SalesComparisonKind::sameWeekdayLastWeek:
        return QStringLiteral("vs ") + lastWeekday(reference.start);
    case SalesComparisonKind::sameDayLastYear:
        return QStringLiteral("vs ano passado");
    case SalesComparisonKind::previousPeriod:
        break;
    }
    return QStringLiteral("vs período anterior");
}

QString salesComparisonTooltip(const SalesComparisons &comparisons,
                               double current,
                               const SalesComparisonReference &reference)
{
    // The same cut-off time goes into both lines, since the two totals are meant to cover the same
    // part of the day.
    const QString until = untilText(comparisons.until);
    // Only the period comparison names its dates; the other kinds compare with today.
    const QString now =
        reference.kind == SalesComparisonKind::previousPeriod
            ? withDays(QStringLiteral("Período"),
                       spanText(comparisons.start, comparisons.end, comparisons.end))
            : QStringLiteral("Hoje");
    // Tells a missing total from a zero one: zero is printed as money, although salesChange()
    // reports no history for both.
    const QString before =
        reference.total ? formatBrazilianCurrency(*reference.total) : QStringLiteral("sem vendas");
    return now + until + QStringLiteral(": ") + formatBrazilianCurrency(current) +
           QLatin1Char('\n') + referenceName(comparisons, reference) + until +
           QStringLiteral(": ") + before;
}

QDebug operator<<(QDebug debug, const SalesChange &change)
{
    QDebugStateSaver saver(debug);
    // The cast is needed because a scoped enum does not convert to a number by itself.
    debug.nospace() << "SalesChange(" << int(change.direction) << ", " << change.text << ')';
    return debug;
}

SalesComparisonChip::SalesComparisonChip(const SalesChange &change,
                                         const QString &label,
                                         Backdrop backdrop,
                                         QWidget *parent)
    : QWidget(parent)
    , m_change(change)
    , m_label(label)
    , m_backdrop(backdrop)
{
    setObjectName(QStringLiteral("salesComparisonChip"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The texts are painted, not held in child labels, so a screen reader depends on this name.
    setAccessibleName(m_change.text + QLatin1Char(' ') + m_label);
}

QColor SalesComparisonChip::toneColor() const
{
    switch (m_change.direction) {
    case SalesChange::Direction::up:
        return QColor::fromRgba(brand::green);
    case SalesChange::Direction::down:
        return QColor::fromRgba(brand::red);
    case SalesChange::Direction::flat:
    case SalesChange::Direction::noHistory:
        break;
    }
    // Flat and missing history share the neutral colour.
    return QColor::fromRgba(brand::slate);
}

bool SalesComparisonChip::hasArrow() const
{
    return m_change.direction == SalesChange::Direction::up ||
           m_change.direction == SalesChange::Direction::down;
}

QSize SalesComparisonChip::sizeHint() const
{
    // The 2 px after the arrow match the step paintEvent() takes. Besides the two texts the width
    // is 40 px with an arrow and 24 px without.
    const int arrow = hasArrow() ? kArrowSize + 2 : 0;
    const int figure = QFontMetrics(figureFont()).horizontalAdvance(m_change.text);
    const int label = QFontMetrics(labelFont()).horizontalAdvance(m_label);
    return {kPadding + arrow + figure + kGap + label + kPadding, kHeight};
}

QSize SalesComparisonChip::minimumSizeHint() const
{
    // The chip does not elide its texts, so anything narrower would cut the label.
    return sizeHint();
}

void SalesComparisonChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tone = toneColor();
    QPainterPath pill;
    // Half a pixel in from each side keeps the smoothed edge inside the widget. A height of 26
    // leaves 25, and half of that, 12.5, makes the ends fully round.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
    // On the brand backdrop the fill is the same for each direction; elsewhere it is the tone at
    // 10 % opacity.
    if (m_backdrop == Backdrop::brand) {
        painter.fillPath(pill, tinted(brand::surface, 0.94));
    } else {
        QColor fill = tone;
        fill.setAlphaF(0.10f);
        painter.fillPath(pill, fill);
    }

    // x moves from left to right past each part drawn.
    qreal x = kPadding;
    if (hasArrow()) {
        const QString name = m_change.direction == SalesChange::Direction::up
                                 ? QStringLiteral("arrow_upward")
                                 : QStringLiteral("arrow_downward");
        // The icon is drawn 1 px left of x, at 9, and 6 px from the top of a chip 26 high.
        paintIcon(painter,
                  QRectF(x - 1, (height() - kArrowSize) / 2.0, kArrowSize, kArrowSize),
                  name,
                  tone);
        x += kArrowSize + 2;
    }
    painter.setFont(figureFont());
    painter.setPen(tone);
    const int figure = QFontMetrics(figureFont()).horizontalAdvance(m_change.text);
    // The spare pixel keeps rounding from clipping the last glyph; x moves on without it, as in
    // sizeHint().
    painter.drawText(
        QRectF(x, 0, figure + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, m_change.text);
    x += figure + kGap;
    painter.setFont(labelFont());
    painter.setPen(QColor::fromRgba(brand::slate));
    painter.drawText(
        QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
}

QWidget *salesComparisonRow(const SalesComparisons &comparisons,
                            double current,
                            const QList<SalesComparisonReference> &references,
                            SalesComparisonChip::Backdrop backdrop,
                            QWidget *parent)
{
    // Callers must expect null: without references no widget is made.
    if (references.isEmpty())
        return nullptr;
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("salesComparisonRow"));
    auto *flow = new FlowLayout(row, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const SalesComparisonReference &reference : references) {
        // The chips are children of the row and are deleted with it; the row in turn belongs to
        // the given parent, or to the caller if that is null.
        auto *chip = new SalesComparisonChip(
            salesChange(current, reference.total), salesComparisonLabel(reference), backdrop, row);
        chip->setToolTip(salesComparisonTooltip(comparisons, current, reference));
        flow->addWidget(chip);
    }
    return row;
}

} // namespace orvex
