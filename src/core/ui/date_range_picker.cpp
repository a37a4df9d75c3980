/*
 * Lets the user choose a range of days with two clicks on a pair of linked calendars. Clicks from
 * either calendar go to pickDate(), which updates m_start, m_end and m_pickingEnd; refresh() then
 * derives the highlight, the summary text and the state of the confirm button from them. Page
 * changes take a separate path: each calendar moves the other so that they show neighbouring
 * months.
 */
#include "core/ui/date_range_picker.h"

#include "core/formatters/date_formatters.h"
#include "core/theme/app_theme.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace orvex {

namespace {

QString brazilianDate(const QDate &date)
{
    return formatDayMonthYear(date);
}

QCalendarWidget *
makeCalendar(const QDate &first, const QDate &last, const QString &name, QWidget *parent)
{
    auto *calendar = new QCalendarWidget(parent);
    calendar->setObjectName(name);
    calendar->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Set after the locale, which brings a first day of the week of its own.
    calendar->setFirstDayOfWeek(Qt::Sunday);
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    calendar->setDateRange(first, last);
    calendar->setMinimumSize(300, 260);
    return calendar;
}

} // namespace

DateRangePickerDialog::DateRangePickerDialog(const QDate &firstDate,
                                             const QDate &lastDate,
                                             const QDate &start,
                                             const QDate &end,
                                             QWidget &parent)
    : QDialog(&parent)
    , m_left(makeCalendar(firstDate, lastDate, QStringLiteral("rangeCalendarLeft"), this))
    , m_right(makeCalendar(firstDate, lastDate, QStringLiteral("rangeCalendarRight"), this))
    , m_summary(new QLabel(this))
    , m_start(start)
    , m_end(end)
{
    setObjectName(QStringLiteral("dateRangePicker"));
    setWindowTitle(QStringLiteral("Escolher periodo"));
    setModal(true);

    auto *title = new QLabel(QStringLiteral("Escolher periodo"), this);
    title->setFont(AppTheme::font(18, QFont::Bold));
    m_summary->setObjectName(QStringLiteral("rangeSummary"));
    m_summary->setFont(AppTheme::font(14, QFont::Medium));

    auto *months = new QHBoxLayout;
    months->setSpacing(16);
    months->addWidget(m_left);
    months->addWidget(m_right);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *cancel =
        buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("rangeCancel"));
    m_confirm = buttons->addButton(QStringLiteral("Confirmar"), QDialogButtonBox::AcceptRole);
    m_confirm->setObjectName(QStringLiteral("rangeConfirm"));
    m_confirm->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addWidget(m_summary);
    layout->addLayout(months);
    layout->addWidget(buttons);

    for (QCalendarWidget *calendar : {m_left, m_right})
        connect(calendar, &QCalendarWidget::clicked, this, &DateRangePickerDialog::pickDate);
    // The two calendars show consecutive months.
    connect(m_left, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        const QDate next = QDate(year, month, 1).addMonths(1);
        if (m_right->isVisible() &&
            (m_right->yearShown() != next.year() || m_right->monthShown() != next.month()))
            m_right->setCurrentPage(next.year(), next.month());
    });
    connect(m_right, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        const QDate previous = QDate(year, month, 1).addMonths(-1);
        if (m_left->yearShown() != previous.year() || m_left->monthShown() != previous.month())
            m_left->setCurrentPage(previous.year(), previous.month());
    });
    // The end of the range belongs on the right, so the left opens one month earlier: an end of 31
    // March 2024 gives 29 February, hence February and March. Without a valid end, today takes its
    // place.
    const QDate shown = (m_end.isValid() ? m_end : QDate::currentDate()).addMonths(-1);
    showMonth(shown.year(), shown.month());
    // Has to come after the buttons are built, since refresh() uses m_confirm.
    refresh();
}

// Sets the right calendar itself because the left one's handler skips it while it is not visible,
// as during construction.
void DateRangePickerDialog::showMonth(int year, int month)
{
    m_left->setCurrentPage(year, month);
    const QDate next = QDate(year, month, 1).addMonths(1);
    m_right->setCurrentPage(next.year(), next.month());
}

// Alternates between two states. The first click makes a one-day range, so it can already be
// confirmed; the second completes it in either order: 10 then 5 gives 5 to 10. A third click
// starts a new range.
void DateRangePickerDialog::pickDate(const QDate &date)
{
    if (!date.isValid())
        return;
    if (!m_pickingEnd) {
        m_start = date;
        m_end = date;
        m_pickingEnd = true;
    } else {
        if (date < m_start) {
            m_end = m_start;
            m_start = date;
        } else {
            m_end = date;
        }
        m_pickingEnd = false;
    }
    refresh();
}

void DateRangePickerDialog::refresh()
{
    // Clear the previous highlight, then paint the current range.
    for (QCalendarWidget *calendar : {m_left, m_right}) {
        // m_start and m_end already hold the new range here, so the days to reset come from
        // m_painted. On the first call those dates are null and the loop does not run.
        for (QDate d = m_painted[0]; d.isValid() && d <= m_painted[1]; d = d.addDays(1))
            calendar->setDateTextFormat(d, QTextCharFormat());
    }
    QTextCharFormat inRange;
    inRange.setBackground(tinted(brand::teal, 0.16));
    inRange.setForeground(QColor::fromRgba(brand::darkTeal));
    QTextCharFormat edge;
    edge.setBackground(QColor::fromRgba(brand::teal));
    edge.setForeground(Qt::white);
    edge.setFontWeight(QFont::Bold);
    for (QCalendarWidget *calendar : {m_left, m_right}) {
        // Formats the whole range on both calendars, including months not on display, so turning a
        // page needs no new highlight. If either date is invalid, nothing is painted.
        for (QDate d = m_start; d.isValid() && d <= m_end; d = d.addDays(1))
            calendar->setDateTextFormat(d, (d == m_start || d == m_end) ? edge : inRange);
        calendar->setSelectedDate(m_pickingEnd ? m_start : m_end);
    }
    m_painted[0] = m_start;
    m_painted[1] = m_end;

    // While the end is awaited both dates are equal, so this state must be tested before the
    // single-day case.
    if (m_pickingEnd)
        m_summary->setText(QStringLiteral("Inicio %1 — escolha o fim").arg(brazilianDate(m_start)));
    else if (m_start == m_end)
        m_summary->setText(brazilianDate(m_start));
    else
        m_summary->setText(
            QStringLiteral("%1 a %2").arg(brazilianDate(m_start), brazilianDate(m_end)));
    // Stays disabled when the dialog is opened without valid dates, until the first click sets
    // both.
    m_confirm->setEnabled(m_start.isValid() && m_end.isValid());
}

void DateRangePickerDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Checked on each resize, so the second month comes and goes as the dialog crosses 640 px; the
    // chosen range is not touched.
    m_right->setVisible(width() >= 640);
}

} // namespace orvex
