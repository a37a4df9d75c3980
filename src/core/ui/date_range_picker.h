#pragma once

#include "orvex/orvex_app_export.h"

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;

namespace orvex {

// Picks a range of calendar dates on two months side by side (one below
// 640 px): the first click sets the start, the second the end; the range is
// highlighted. Portuguese (Brazil) texts, weeks starting on Sunday.
class ORVEX_APP_EXPORT DateRangePickerDialog : public QDialog
{
    Q_OBJECT
public:
    DateRangePickerDialog(const QDate &firstDate,
                          const QDate &lastDate,
                          const QDate &start,
                          const QDate &end,
                          QWidget *parent = nullptr);

    QDate start() const { return m_start; }
    QDate end() const { return m_end; }
    // Same as a click on the calendar.
    void pickDate(const QDate &date);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showMonth(int year, int month);
    void refresh();

    QCalendarWidget *m_left;
    QCalendarWidget *m_right;
    QLabel *m_summary;
    QPushButton *m_confirm;
    QDate m_start;
    QDate m_end;
    bool m_pickingEnd = false;
    QDate m_painted[2];
};

} // namespace orvex
