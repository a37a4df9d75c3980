#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/sales_comparisons.h"

#include <QColor>
#include <QString>
#include <QTime>
#include <QWidget>

#include <optional>

// How the period's sales so far read against one earlier stretch: a signed
// percentage with an arrow in the success or error colour, "sem histórico"
// when there was nothing to compare with. The overview's sales card and the
// sales page's store rows show them the same way.
namespace orvex {

struct ORVEX_APP_EXPORT SalesChange
{
    enum class Direction { up, down, flat, noHistory };
    Direction direction = Direction::noHistory;
    QString text; // "+4,2%", "-1,3%", "0,0%", "sem histórico"

    bool operator==(const SalesChange &) const = default;
};

// The change from `base` to `current` in percent, one decimal. A base that is
// absent, 0 or below gives "sem histórico": a percentage of nothing would be
// infinite or point the wrong way. A change that rounds to 0,0 is flat.
ORVEX_APP_EXPORT SalesChange salesChange(double current, std::optional<double> base);

// "vs ontem", "vs quarta passada", "vs ano passado", "vs período anterior".
ORVEX_APP_EXPORT QString salesComparisonLabel(const SalesComparisonReference &reference);

// Two lines with the amounts compared: the current stretch and the earlier one,
// each with its days and the time of day they stop at.
ORVEX_APP_EXPORT QString salesComparisonTooltip(const SalesComparisons &comparisons,
                                                double current,
                                                const SalesComparisonReference &reference);

ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const SalesChange &change);

// One comparison as a small pill: arrow, percentage and label, the amounts in
// its tooltip. On the teal sales card it sits on the surface colour; on a
// card it is tinted in its direction's colour.
class ORVEX_APP_EXPORT SalesComparisonChip : public QWidget
{
    Q_OBJECT
public:
    enum class Backdrop { brand, surface };

    SalesComparisonChip(const SalesChange &change,
                        const QString &label,
                        Backdrop backdrop,
                        QWidget *parent = nullptr);

    SalesChange change() const { return m_change; }
    QString labelText() const { return m_label; }
    // The arrow's and percentage's colour.
    QColor toneColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool hasArrow() const;

    SalesChange m_change;
    QString m_label;
    Backdrop m_backdrop;
};

// A wrapping row of chips, one per stretch, for the given stretch totals
// against `current`; none when there is nothing to show.
ORVEX_APP_EXPORT QWidget *salesComparisonRow(const SalesComparisons &comparisons,
                                             double current,
                                             const QList<SalesComparisonReference> &references,
                                             SalesComparisonChip::Backdrop backdrop,
                                             QWidget *parent);

} // namespace orvex
