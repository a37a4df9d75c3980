#pragma once

#include "orvex/orvex_app_export.h"

#include "core/theme/text_style.h"
#include "core/ui/icon_tile.h"

#include <QColor>
#include <QString>
#include <QWidget>

// The cards the overview page stacks.
namespace orvex {

class FitTextLabel;

// Total sales on a teal gradient, with a rising-trend tile at the right.
class ORVEX_APP_EXPORT OverviewSalesCard : public QWidget
{
    Q_OBJECT
public:
    explicit OverviewSalesCard(const QString &valueText, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One figure beside its icon tile: small label above a large value in the
// metric's colour that shrinks to fit.
class ORVEX_APP_EXPORT OverviewInlineMetric : public QWidget
{
    Q_OBJECT
public:
    OverviewInlineMetric(const QString &label,
                         const QString &iconName,
                         const QColor &color,
                         const QString &valueText,
                         QWidget *parent = nullptr);
};

// The head of a distribution card: icon tile, bold title, one-line subtitle.
ORVEX_APP_EXPORT QWidget *overviewCardHead(const QString &title,
                                           const QString &subtitle,
                                           const QString &iconName,
                                           QWidget *parent);

} // namespace orvex
