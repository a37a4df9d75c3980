/*
 * Turns a period and a store selection into the header's Portuguese wording, without keeping any
 * state; both period and summary pick the shortest form that fits.
 */
#include "features/dashboard/presentation/header/header_texts.h"

#include "core/formatters/date_formatters.h"

namespace orvex::header {

QString detail::format(const QDate &date)
{
    return formatDayMonthYear(date);
}

QString detail::formatPeriod(const QDate &start, const QDate &end)
{
    if (start == end)
        return detail::format(start);
    if (start.year() == end.year() && start.month() == end.month())
        return QStringLiteral("%1 a %2").arg(start.day()).arg(detail::format(end));
    return QStringLiteral("%1 a %2").arg(detail::format(start), detail::format(end));
}

QString detail::storeSummary(const QList<DashboardStore> &stores, const QStringList &selectedIds)
{
    if (stores.isEmpty())
        return QStringLiteral("Nenhuma filial");
    // Points into the caller's list, which outlives this call. Selected ids that match no store
    // are ignored.
    QList<const DashboardStore *> selected;
    for (const DashboardStore &store : stores) {
        if (selectedIds.contains(store.id))
            selected.append(&store);
    }
    if (selected.isEmpty())
        return QStringLiteral("Nenhuma filial selecionada");
    // Tested before the single-store case, so a lone selected store reads "Todas as filiais (1)"
    // and not its label.
    if (selected.size() == stores.size())
        return QStringLiteral("Todas as filiais (%1)").arg(stores.size());
    if (selected.size() == 1)
        return selected.first()->shortLabel();
    return QStringLiteral("%1 filiais selecionadas").arg(selected.size());
}

} // namespace orvex::header
