/*
 * Turns the summary page's figures into what it shows: currency, percent and date texts, the
 * attention list, goal figures and the two pacing sentences. No state is kept between calls; each
 * result is built from the arguments alone. Raw doubles pass through finiteOrZero() before they
 * become money or percent text, so NaN and infinity never reach the screen. The pacing sentences
 * and the movement title are assembled from the same formatters, which keeps one notation
 * throughout.
 */
#include "features/dashboard/presentation/screens/resumo/resumo_formatters.h"

#include "core/formatters/date_formatters.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace orvex {

namespace {

// "." before every group of three digits from the right, never right after a minus.
QString groupThousands(const QString &integerPart)
{
    const bool negative = integerPart.startsWith(QLatin1Char('-'));
    QString digits = negative ? integerPart.mid(1) : integerPart;
    // Working from the right keeps the positions still to come valid after each insert: "1234567"
    // gets a dot at 4, then at 1, giving "1.234.567". Stopping at 0 keeps "123" from becoming
    // ".123".
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

QString resumoCurrency(double value)
{
    const QString fixed = QString::number(finiteOrZero(value), 'f', 2);
    const qsizetype point = fixed.indexOf(QLatin1Char('.'));
    QString integerPart = fixed.left(point);
    // Both parts must be zero before the sign is dropped; -0.5 has integer part "-0" too, yet
    // stays "R$ -0,50".
    if (integerPart == QLatin1String("-0") && fixed.mid(point + 1) == QLatin1String("00"))
        integerPart = QStringLiteral("0"); // -0.001 rounds to zero, not to "-0,00"
    return QStringLiteral("R$ ") + groupThousands(integerPart) + QLatin1Char(',') +
           fixed.mid(point + 1);
}

QString resumoPercent(double value)
{
    QString text = QString::number(finiteOrZero(value), 'f', 1);
    if (text == QLatin1String("-0.0"))
        text = QStringLiteral("0.0");
    return text.replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char('%');
}

QString detail::formatDate(const QDate &date)
{
    return formatDayMonthYear(date);
}

QString detail::movementTitle(const QDate &start, const QDate &end)
{
    if (start == end)
        return QStringLiteral("Movimento do Dia ") + detail::formatDate(start);
    return QStringLiteral("Movimento de ") + detail::formatDate(start) + QStringLiteral(" ate ") +
           detail::formatDate(end);
}

QList<ResumoAlert> resumoAlerts(const ResumoSalesPeriod &period,
                                const RentabilidadeData &rentabilidade,
                                const QList<DashboardStore> &stores,
                                const QStringList &selectedStoreIds,
                                const QList<MonthlyStoreSale> &monthlyStoreSales)
{
    QList<ResumoAlert> alerts;
    if (period.salesTotal == 0)
        alerts.append({QStringLiteral("warning_amber"),
                       ResumoAlert::Accent::Orange,
                       QStringLiteral("Nao ha vendas no periodo selecionado.")});
    if (period.purchasesTotal == 0)
        alerts.append({QStringLiteral("local_shipping"),
                       ResumoAlert::Accent::Orange,
                       QStringLiteral("Nao ha compras fiscais no periodo. Sem notas de entrada, a "
                                      "leitura de compras e compras/vendas fica zerada.")});
    // Requires sales above zero, so this point never appears together with the one about missing
    // sales.
    if (period.salesTotal > 0 && rentabilidade.lucroBruto == 0 && rentabilidade.margemBruta == 0)
        alerts.append({QStringLiteral("percent"),
                       ResumoAlert::Accent::Orange,
                       QStringLiteral("Custos de venda zerados no periodo. Lucro bruto e margem "
                                      "podem ficar distorcidos.")});
    if (period.salesTotal == 0 && stores.size() > 1) {
        // Store ids are numbers in the sales rows and text in the store list, so the keys are
        // converted to text for the lookup below.
        QHash<QString, double> totals;
        for (const MonthlyStoreSale &sale : monthlyStoreSales)
            totals.insert(QString::number(sale.storeId), sale.total);
        for (const DashboardStore &store : stores) {
            if (alerts.size() >= kResumoAlertLimit)
                break;
            // An empty selection means every store. A store with no row in the totals reads as 0.0
            // and is reported like one whose total is zero.
            const bool selected = selectedStoreIds.isEmpty() || selectedStoreIds.contains(store.id);
            if (selected && totals.value(store.id, 0.0) == 0)
                alerts.append({QStringLiteral("storefront"),
                               ResumoAlert::Accent::Red,
                               store.shortLabel() +
                                   QStringLiteral(" nao tem vendas no periodo selecionado.")});
        }
    }
    // Without sales or purchases two points come before the stores, which leaves room for three
    // store lines.
    return alerts.mid(0, kResumoAlertLimit);
}

ResumoGoalFigures resumoGoalFigures(double realized, double goal)
{
    ResumoGoalFigures figures;
    figures.goal = goal > 0 ? goal : 0;
    // With goal 1000, realized 1200 gives remaining 0 and ratio 1, while realized 250 gives 750
    // and 0.25. The ratio tests the goal first so that it never divides by zero.
    figures.remaining = std::max(0.0, figures.goal - realized);
    figures.ratio = figures.goal > 0 ? std::clamp(realized / figures.goal, 0.0, 1.0) : 0.0;
    return figures;
}

QString resumoRequiredPaceText(const MonthPacing &pacing)
{
    // An absent pace yields an empty text, which callers can test to leave the line out; a pace
    // that is present but zero is still written.
    if (!pacing.requiredPerDay)
        return {};
    return QStringLiteral("Ritmo necessário: ") + resumoCurrency(*pacing.requiredPerDay) +
           QStringLiteral(" por dia");
}

QString resumoProjectionText(const MonthPacing &pacing)
{
    if (!pacing.projection)
        return {};
    QString text = QStringLiteral("Projeção do mês: ") + resumoCurrency(*pacing.projection);
    // The share of the goal is optional on its own: a projection of 12000 with 96 percent ends in
    // "R$ 12.000,00 (96,0% da meta)", and without the percent it stops after the amount.
    if (pacing.projectionPercent)
        text += QStringLiteral(" (") + resumoPercent(*pacing.projectionPercent) +
                QStringLiteral(" da meta)");
    return text;
}

} // namespace orvex
