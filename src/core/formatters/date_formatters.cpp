/*
 * Joins zero-padded parts with slashes to build day-first date texts; each public function tests
 * validity itself, because an invalid QDate reports 0 for day, month and year and would otherwise
 * come out as "00/00".
 */
#include "core/formatters/date_formatters.h"

namespace orvex {

namespace {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString formatDayMonth(QDate date)
{
    if (!date.isValid())
        return {};
    return twoDigits(date.day()) + QLatin1Char('/') + twoDigits(date.month());
}

QString formatDayMonthYear(QDate date)
{
    if (!date.isValid())
        return {};
    return formatDayMonth(date) + QLatin1Char('/') + QString::number(date.year());
}

QString formatMonthYear(QDate date)
{
    if (!date.isValid())
        return {};
    return twoDigits(date.month()) + QLatin1Char('/') + QString::number(date.year());
}

} // namespace orvex
