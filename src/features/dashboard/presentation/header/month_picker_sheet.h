#pragma once

#include "orvex/orvex_app_export.h"

#include "core/ui/bottom_sheet.h"

#include <QDate>

class QLabel;

namespace orvex {

namespace detail {

// Bottom sheet with a year switcher and the twelve months; choosing a month
// closes it with the first day of that month.
class ORVEX_APP_EXPORT MonthPickerSheet : public BottomSheet
{
    Q_OBJECT
public:
    MonthPickerSheet(int year, QWidget *host);

    int year() const { return _year; }

signals:
    void monthChosen(const QDate &firstDay);

private:
    void setYear(int year);

    int _year;
    QLabel *m_yearLabel;
};

} // namespace detail

} // namespace orvex
