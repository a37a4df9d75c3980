#pragma once

#include "orvex/orvex_app_export.h"

#include "core/theme/text_style.h"
#include "core/ui/icon_tile.h"
#include "features/dashboard/domain/sales_comparisons.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

// The cards the overview page stacks.
namespace orvex {

class FitTextLabel;

// Total sales on a teal gradient, with a rising-trend tile at the right and,
// when the summary has them, the comparisons of the period so far below it.
class ORVEX_APP_EXPORT OverviewSalesCard : public QWidget
{
    Q_OBJECT
public:
    explicit OverviewSalesCard(const QString &valueText,
                               const std::optional<SalesComparisons> &comparisons = std::nullopt,
                               QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The head of a distribution card: icon tile, bold title, one-line subtitle.
ORVEX_APP_EXPORT QWidget *overviewCardHead(const QString &title,
                                           const QString &subtitle,
                                           const QString &iconName,
                                           QWidget *parent);

} // namespace orvex
