#pragma once

#include "orvex/orvex_app_export.h"

#include <QDate>
#include <QString>

// Brazilian day-first dates as the screens write them: day and month with two
// digits, the year as a plain number (not padded). Independent of the system
// locale. An invalid date gives an empty text.
namespace orvex {

// "07/03"
ORVEX_APP_EXPORT QString formatDayMonth(QDate date);
// "07/03/2025"
ORVEX_APP_EXPORT QString formatDayMonthYear(QDate date);
// "03/2025"
ORVEX_APP_EXPORT QString formatMonthYear(QDate date);

} // namespace orvex
